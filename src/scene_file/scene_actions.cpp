// An action as a scene file writes it: a small table with one key naming what is done, such as
// { walk_to = "point_a" } or { config_flag = 130, value = false }. The same form serves routine
// states, the set-up's steps (which name their character) and a character's spawn steps.

#include "scene_file/scene_reading.h"

namespace {

// What each action key does; what it takes and where it may stand is its row of the format.
struct ActionRow {
  const char* key;
  ActionKind kind;
  bool routine;  // may stand in a routine's state
};

// ReadAction tries the keys in this order, so when a table has two of them the message names the
// earlier row first, whatever order the file has.
constexpr ActionRow kActionRows[] = {
    {"walk_to", ActionKind::WalkTo, true},
    {"outfit", ActionKind::Outfit, true},
    {"place_at", ActionKind::PlaceAt, true},
    {"face", ActionKind::Face, true},
    {"ground", ActionKind::Ground, true},
    {"wait", ActionKind::Wait, true},
    {"scenario", ActionKind::TaskScenario, true},
    {"wander", ActionKind::Wander, true},
    {"config_flag", ActionKind::ConfigFlag, false},
    {"prompt_name", ActionKind::PromptName, false},
    {"wild", ActionKind::Wild, false},
    {"random_components", ActionKind::Variation, false},
};

// Every action key of the format does something here, and one stands in a routine exactly when
// its row says so: the reader and the schema cannot part on which actions a routine takes.
constexpr bool ActionRowsMatchTheFormat() {
  // Counts the format's OneOf rules, the keys of which an action has one, to compare with the
  // number of rows below.
  size_t oneOfs = 0;
  for (size_t i = 0; i < kActionFields.count; ++i)
    if (kActionFields.rules[i].presence == Presence::OneOf) ++oneOfs;
  if (oneOfs != std::size(kActionRows)) return false;
  for (const ActionRow& row : kActionRows) {
    bool found = false;
    for (size_t i = 0; i < kActionFields.count; ++i) {
      const FieldRule& rule = kActionFields.rules[i];
      if (std::string_view(rule.key) != row.key) continue;
      // A row passes only if its key is a OneOf rule and its routine switch equals the format's
      // kUsedInRoutine. Changing one side alone stops the build.
      found = rule.presence == Presence::OneOf && UsedIn(rule, kUsedInRoutine) == row.routine;
    }
    if (!found) return false;
  }
  return true;
}
static_assert(ActionRowsMatchTheFormat(), "every action key of the format is read, and only those");

// Turns where the action stands into the set of keys CheckKeys accepts there. The return after the
// switch only serves a value that is none of the enum's names.
FieldUses UsesOf(ActionUse use) {
  switch (use) {
    case ActionUse::Routine:
      return kUsedInRoutine;
    case ActionUse::Setup:
      return kUsedInSetup;
    case ActionUse::Spawn:
      return kUsedOnSpawn;
  }
  return kUsedInRoutine;
}

// A switch that only makes sense when on: { ground = true }.
bool ReadOn(SceneReading& reading, const toml::node& node, const Subject& what, const char* key) {
  // Returns true only for a switch that was read and is on, so both a wrong type and a plain false
  // make the action unsound, each with its own message.
  bool on = false;
  if (!ReadSwitch(reading, node, what, key, &on)) return false;
  if (!on) Error(reading, At(node), "%s %s is false; leave the action out instead", what.text, key);
  return on;
}

// Fills only the field of out that the row's kind uses, and relies on ReadAction having reset the
// rest. False means the value was refused.
bool ReadValue(SceneReading& reading, const ActionRow& row, const toml::node& node,
               const Subject& what, SceneAction* out) {
  int64_t whole = 0;
  bool on = false;
  switch (row.kind) {
    case ActionKind::WalkTo:
    case ActionKind::PlaceAt:
      return ReadPoint(reading, node, what, row.key, &out->point);
    case ActionKind::Outfit: {
      // ReadHash wants a place for the name, but an action keeps only the hash, so the name is
      // dropped here.
      const char* name = nullptr;
      if (!ReadHash(reading, node, what, row.key, &out->outfit, &name)) return false;
      return true;
    }
    case ActionKind::Face:
      return ReadNumber(reading, node, what, FieldOf(kActionFields, "face"), &out->heading);
    case ActionKind::Ground:
    case ActionKind::Wander:
      return ReadOn(reading, node, what, row.key);
    case ActionKind::Wait:
      // Uses the overload with explicit bounds so that messages say "wait (ms)" and show the unit,
      // while the limits still come from the format's own wait rule.
      if (!ReadWhole(reading, node, what, "wait (ms)",
                     static_cast<int64_t>(FieldOf(kActionFields, "wait").low),
                     static_cast<int64_t>(FieldOf(kActionFields, "wait").high), &whole))
        return false;
      out->waitMs = static_cast<uint32_t>(whole);
      return true;
    case ActionKind::TaskScenario:
      return ReadGameName(reading, node, what, row.key, &out->text);
    case ActionKind::PromptName:
      return ReadPlayerText(reading, node, what, FieldOf(kActionFields, "prompt_name"), &out->text);
    case ActionKind::ConfigFlag:
      // Reads only the flag's number. Whether it is set or cleared stands under the separate key
      // value, which ReadAction reads after this returns.
      if (!ReadWhole(reading, node, what, FieldOf(kActionFields, "config_flag"), &whole))
        return false;
      out->flag = static_cast<int32_t>(whole);
      return true;
    case ActionKind::Wild:
      if (!ReadSwitch(reading, node, what, row.key, &on)) return false;
      out->value = on ? 1 : 0;
      return true;
    case ActionKind::Variation:
      if (!ReadWhole(reading, node, what, FieldOf(kActionFields, "random_components"), &whole))
        return false;
      // Shares out->value with wild and config_flag, so what the number means depends on the
      // action's kind.
      out->value = static_cast<int32_t>(whole);
      return true;
  }
  return false;
}

}  // namespace

// Finds the one action key, reads its value, then checks the companion keys value and character.
// Returns true only if all of that held. Once out has been reset it may be partly filled even on
// false, so a caller must not use it then.
bool ReadAction(SceneReading& reading, const toml::node& node, const Subject& what, ActionUse use,
                SceneAction* out) {
  const toml::table* table = AsTable(reading, node, what, "");
  if (!table) return false;
  // Unknown keys are reported but do not stop the reading or change the result: an action with one
  // stray key can still return true, and the error shows only in reading's count.
  CheckKeys(reading, *table, what, kActionFields, UsesOf(use));

  const ActionRow* found = nullptr;
  const toml::node* value = nullptr;
  for (const ActionRow& row : kActionRows) {
    const toml::node* candidate = table->get(row.key);
    if (!candidate) continue;
    if (!row.routine && use == ActionUse::Routine) continue;  // an unknown key, said above
    // Two action keys end the reading at once, since neither can be preferred. { wait = 500,
    // outfit = "a" } gives "says both outfit and wait", placed at wait, because outfit's row comes
    // first.
    if (found) {
      Error(reading, At(*candidate), "%s says both %s and %s; an action does one thing", what.text,
            found->key, row.key);
      return false;
    }
    found = &row;
    value = candidate;
  }
  // Also reached in a routine whose only action key is one a routine does not take, such as wild:
  // the loop skipped it, so this message follows the one from CheckKeys.
  if (!found) {
    Error(reading, At(*table),
          "%s does nothing: it needs one of walk_to, outfit, place_at, face, "
          "ground, wait, scenario, wander%s",
          what.text,
          use == ActionUse::Routine ? "" : ", config_flag, prompt_name, wild, random_components");
    return false;
  }

  *out = SceneAction{};
  // No character until a set-up step's key names one: a wait never does.
  out->character = -1;
  out->kind = found->kind;
  // A bad value does not return yet: the checks of value and character below still run, so one
  // pass reports all that is wrong with the action.
  bool sound = ReadValue(reading, *found, *value, what, out);

  // Needed with config_flag and refused with every other action: { config_flag = 130, value =
  // false } gives flag 130 and value 0, while { wait = 500, value = true } is an error.
  const toml::node* flagValue = table->get("value");
  if (found->kind == ActionKind::ConfigFlag) {
    bool on = false;
    if (!flagValue) {
      Error(reading, At(*table), "%s sets config_flag but not its value (true or false)",
            what.text);
      sound = false;
    } else if (ReadSwitch(reading, *flagValue, what, "value", &on)) {
      out->value = on ? 1 : 0;
    } else {
      sound = false;
    }
  } else if (flagValue) {
    Error(reading, At(*flagValue), "%s has a value, which only config_flag takes", what.text);
    sound = false;
  }

  const toml::node* character = table->get("character");
  // Only a set-up step has its character read here. For the other uses out->character stays -1.
  if (use == ActionUse::Setup) {
    if (found->kind == ActionKind::Wait) {
      if (character) {
        Error(reading, At(*character),
              "%s waits, which pauses the whole scene, so it names no character", what.text);
        sound = false;
      }
    } else if (!character) {
      Error(reading, At(*table), "%s does not say which character it acts on (character = ...)",
            what.text);
      sound = false;
    } else {
      // On an unknown id FindCharacter has already reported the error and gives -1, which is
      // stored as "no character" while sound turns false.
      const int index = FindCharacter(reading, *character, what, "character");
      if (index < 0) sound = false;
      out->character = static_cast<int8_t>(index);
    }
  }
  return sound;
}

// Reads the list into out, which must have room for limit actions, and returns how many were
// sound. These stand together from out[0] in the file's order.
int ReadActions(SceneReading& reading, const toml::node& node, const Subject& what,
                const char* field, ActionUse use, SceneAction* out, int limit) {
  const toml::array* list = AsArray(reading, node, what, field);
  if (!list) return 0;
  int count = 0;
  for (size_t i = 0; i < list->size(); ++i) {
    const toml::node& item = *list->get(i);
    // The limit is tested against the place in the list, not against count, so unsound items use
    // it up too. As count never passes i, out[count] stays inside limit.
    if (!WithinLimit(reading, item, what, static_cast<int>(i), limit, field)) break;
    const Subject action =
        Describe("%s %s %u", what.text, use == ActionUse::Setup ? "step" : "action",
                 static_cast<unsigned>(i + 1));
    // count moves on only after a sound action, so the next item overwrites a failed one. If the
    // second of three fails, the third lands in out[1], though messages still call it number 3.
    if (ReadAction(reading, item, action, use, &out[count])) ++count;
  }
  return count;
}
