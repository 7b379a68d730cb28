// A character's day as a table of states on the scene's shared timer. States are written in the
// order they are numbered (from 0, as the step index counts them); each goes on to the state it
// names in `next`, or to the one written after it (the last to the first), so a plain cycle
// needs no `next` at all and a jump is written by name, never by a number that drifts when a
// state is added.

#include <cstring>

#include "scene_file/scene_reading.h"
#include "scene_file/shown_text.h"

namespace {

// Names by state index, gathered before any `next` is resolved. An empty string marks a state that
// gave no name, and count is the length of the file's list, which ReadRoutine has already held to
// kMaxRoutineStates.
struct StateNames {
  char names[kMaxRoutineStates][kMaxIdentifierBytes + 1];
  int count;
};

// The name is added only when there is one, giving `routine "sadie" state 3 ("chat")` or just
// `routine "sadie" state 3`; the index counts from 0, as `next` is stored.
Subject StateSubject(const Subject& routine, int index, const StateNames& names) {
  if (names.names[index][0] != '\0')
    return Describe("%s state %d (\"%s\")", routine.text, index, names.names[index]);
  return Describe("%s state %d", routine.text, index);
}

// Works in two steps: finds the single condition key the table gives, then reads its value by that
// key's own rule. On an error it returns with the kind unset, which does no harm because one error
// keeps the whole scratch copy from being handed over.
void ReadCondition(SceneReading& reading, const toml::table& table, const Subject& what,
                   StateCondition* out) {
  const toml::node* given = nullptr;
  const char* givenKey = nullptr;
  // The condition is the one of the state's keys that stand one of a kind.
  for (size_t i = 0; i < kStateFields.count; ++i) {
    // The walk follows the rows of kStateFields, not the order of the file, so of two conditions
    // the one whose row comes later is where the error is placed.
    if (kStateFields.rules[i].presence != Presence::OneOf) continue;
    const char* key = kStateFields.rules[i].key;
    const toml::node* node = table.get(key);
    if (!node) continue;
    if (given) {
      Error(reading, At(*node), "%s has two conditions, %s and %s; a state has one", what.text,
            givenKey, key);
      return;
    }
    given = node;
    givenKey = key;
  }
  if (!given) {
    Error(reading, At(table), "%s has no condition: give at_once, after_ms, arrived_at or hours",
          what.text);
    return;
  }
  // Each condition key has its own branch except arrived_at, which takes the final else. A new
  // OneOf row in kStateFields therefore needs a branch here, or its value would be read as a
  // point.
  if (std::strcmp(givenKey, "at_once") == 0) {
    bool on = false;
    if (!ReadSwitch(reading, *given, what, "at_once", &on)) return;
    // A false at_once would leave the state with no condition that could move it on, so it is
    // refused rather than taken as absent.
    if (!on) {
      Error(reading, At(*given), "%s at_once is false; give after_ms or arrived_at instead",
            what.text);
      return;
    }
    out->kind = Condition::Always;
  } else if (std::strcmp(givenKey, "after_ms") == 0) {
    int64_t dueMs = 0;
    if (!ReadWhole(reading, *given, what, FieldOf(kStateFields, "after_ms"), &dueMs)) return;
    out->kind = Condition::Due;
    out->dueMs = static_cast<uint32_t>(dueMs);
  } else if (std::strcmp(givenKey, "hours") == 0) {
    if (!ReadHourWindow(reading, *given, what, FieldOf(kStateFields, "hours"), &out->fromHour,
                        &out->toHour))
      return;
    out->kind = Condition::Hours;
  } else {
    if (!ReadPoint(reading, *given, what, "arrived_at", &out->point)) return;
    out->kind = Condition::Arrived;
  }
}

// The state's successor: named, or the one written after it.
int ReadNext(SceneReading& reading, const toml::table& table, const Subject& what, int index,
             const StateNames& names) {
  const toml::node* node = table.get("next");
  // With three states, 0 goes to 1, 1 to 2 and 2 back to 0; a lone state goes to itself.
  if (!node) return index + 1 < names.count ? index + 1 : 0;
  const toml::value<std::string>* name = node->as_string();
  if (!name) {
    Error(reading, At(*node), "%s next is %s, but it must be the name of a state, in quotes",
          what.text, KindOf(*node));
    return -1;
  }
  const char* known[kMaxRoutineStates];
  for (int i = 0; i < names.count; ++i) {
    known[i] = names.names[i];
    if (name->get() == names.names[i]) return i;
  }
  Error(reading, At(*node), "%s goes to the state %s, but the routine has no state of that name%s",
        what.text, ShownText(name->get()).text,
        NearestHint(known, static_cast<size_t>(names.count), name->get()).text);
  return -1;
}

// Every state must lie on the path from state 0, or it never plays: a slip in a `next`.
void CheckReached(SceneReading& reading, const toml::array& states, const Subject& routine,
                  const RoutineDefinition& definition, const StateNames& names) {
  // Follows `next` from state 0 until it meets a state already marked, so it ends after at most
  // stateCount steps even when the path loops. With four states going 0, 1, 2, 1, the walk stops
  // at the second visit to 1 and state 3 is reported.
  bool reached[kMaxRoutineStates] = {};
  for (int at = 0; at >= 0 && at < definition.stateCount && !reached[at];
       at = definition.states[at].next)
    reached[at] = true;
  for (int i = 0; i < definition.stateCount; ++i) {
    if (reached[i]) continue;
    Error(reading, At(*states.get(static_cast<size_t>(i))),
          "%s is never reached: following next from state 0 never comes to it",
          StateSubject(routine, i, names).text);
  }
}

void ReadStates(SceneReading& reading, const toml::array& states, const Subject& routine,
                RoutineDefinition& definition) {
  StateNames names{};
  names.count = static_cast<int>(states.size());
  // Names first: a state may go to one written after it.
  for (int i = 0; i < names.count; ++i) {
    // An item that is not a table is passed over silently here; the second loop reports it through
    // AsTable, so it gets one error and not two.
    const toml::table* table = states.get(static_cast<size_t>(i))->as_table();
    const toml::node* name = table ? table->get("name") : nullptr;
    if (!name) continue;
    const Subject what = Describe("%s state %d", routine.text, i);
    if (!ReadIdentifier(reading, *name, what, "name", names.names[i])) continue;
    // Only earlier states are compared, so a pair of equal names is reported once, at the later
    // one. Unnamed states cannot clash, since an identifier has at least one byte.
    for (int other = 0; other < i; ++other) {
      if (std::strcmp(names.names[other], names.names[i]) == 0)
        Error(reading, At(*name), "%s name \"%s\" is already the name of state %d", what.text,
              names.names[i], other);
    }
  }

  // Turns false once any successor is unknown. Following a broken chain would stop early and blame
  // every state behind the break, burying the one real mistake.
  bool nextsKnown = true;
  for (int i = 0; i < names.count; ++i) {
    const toml::node& item = *states.get(static_cast<size_t>(i));
    const Subject what = StateSubject(routine, i, names);
    const toml::table* table = AsTable(reading, item, what, "");
    if (!table) {
      nextsKnown = false;
      continue;
    }
    CheckKeys(reading, *table, what, kStateFields);
    RoutineState& state = definition.states[i];
    ReadCondition(reading, *table, what, &state.when);
    constexpr const FieldRule& kActions = FieldOf(kStateFields, "actions");
    // Actions are optional: without the key, actionCount keeps the zero of the cleared scratch
    // copy.
    if (const toml::node* actions = table->get(kActions.key))
      state.actionCount = ReadActions(reading, *actions, what, kActions.key, ActionUse::Routine,
                                      state.actions, static_cast<int>(kActions.high));
    state.next = ReadNext(reading, *table, what, i, names);
    nextsKnown = nextsKnown && state.next >= 0;
    bool reset = false;
    if (const toml::node* node =
            Required(reading, *table, what, FieldOf(kStateFields, "reset_timer")))
      if (ReadSwitch(reading, *node, what, "reset_timer", &reset))
        state.timer = reset ? Timer::Reset : Timer::Unchanged;
  }
  // Must be set before CheckReached, which takes its bounds from it.
  definition.stateCount = names.count;
  if (nextsKnown) CheckReached(reading, states, routine, definition, names);
}

// Messages call the routine by its place in the file, counted from 1, until its character is
// known, and by the character's name from then on.
void ReadRoutine(SceneReading& reading, const toml::table& table, int index) {
  SceneDefinition& scene = reading.scratch->scene;
  RoutineDefinition& definition = scene.routines[index];
  Subject what = Describe("routine %d", index + 1);
  // Zero, which the cleared scratch copy holds, would mean the first character, so "none" has to
  // be written explicitly.
  definition.character = -1;
  if (const toml::node* node =
          Required(reading, table, what, FieldOf(kRoutineFields, "character"))) {
    definition.character = FindCharacter(reading, *node, what, "character");
    if (definition.character >= 0) {
      // The id already points to where the text will live after the copy, so it has to go through
      // ScratchText to be readable now.
      what = Describe("routine \"%s\"",
                      ScratchText(reading, scene.characters[definition.character].id));
      for (int other = 0; other < index; ++other) {
        if (scene.routines[other].character == definition.character)
          Error(reading, At(*node),
                "%s is the second routine of its character; a character has one", what.text);
      }
    }
  }
  // Done after the character is read so that errors about unknown keys can carry its name.
  CheckKeys(reading, table, what, kRoutineFields);
  constexpr const FieldRule& kStates = FieldOf(kRoutineFields, "states");
  const toml::node* node = Required(reading, table, what, kStates);
  if (!node) return;
  const toml::array* states = AsArray(reading, *node, what, "states");
  if (!states) return;
  // State 0 is where the walk in CheckReached begins, so a routine needs at least that one.
  if (states->empty()) {
    Error(reading, At(*node), "%s has no states; it needs at least one", what.text);
    return;
  }
  static_assert(kStates.high == kMaxRoutineStates, "a routine's states fit its definition");
  // Has to come before ReadStates, which fills fixed arrays by the list's index. The error stands
  // at the first state too many, and none of the routine's states are read.
  if (states->size() > static_cast<size_t>(kMaxRoutineStates)) {
    Error(reading, At(*states->get(kMaxRoutineStates)),
          "%s has %u states, more than the %d a routine may have", what.text,
          static_cast<unsigned>(states->size()), kMaxRoutineStates);
    return;
  }
  ReadStates(reading, *states, what, definition);
}

}  // namespace

// Needs the points and characters read earlier, since states and routines name them. routineCount
// is set only once the list is done, so ReadRoutine relies on its index to know which routines
// came before.
void ReadRoutines(SceneReading& reading, const toml::table& root) {
  SceneDefinition& scene = reading.scratch->scene;
  scene.routineCount =
      ReadTableList(reading, root, FieldOf(kSceneFields, "routines"), "routines", "routine",
                    [&](const toml::table& table, int i) { ReadRoutine(reading, table, i); });
}
