#pragma once

// Routines as data: each character's day is a table of states played by one small engine.
// A state has a condition tested once per tick; when it holds, the state's actions run in
// order, the step index moves on, and the shared step timer is reset if the state says so.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "game/types.h"
#include "scene/scene_state.h"

enum class Condition : uint8_t {
  Always,   // acts in the first tick in which it is current
  Due,      // the shared timer has run for at least dueMs
  Arrived,  // the character is within 1.0 of the point
};

enum class ActionKind : uint8_t {
  WalkTo,
  Outfit,
  PlaceAt,
  Face,
  Ground,
  Wait,
  TaskScenario,
  Wander,
};

struct RoutineAction {
  ActionKind kind = ActionKind::WalkTo;
  Vector3 point{};
  float heading = 0.0f;
  Hash outfit = 0;
  uint32_t waitMs = 0;
  const char* scenario = nullptr;
};

constexpr RoutineAction WalkTo(Vector3 point) {
  return {.kind = ActionKind::WalkTo, .point = point};
}
constexpr RoutineAction Outfit(Hash outfit) {
  return {.kind = ActionKind::Outfit, .outfit = outfit};
}
constexpr RoutineAction PlaceAt(Vector3 point) {
  return {.kind = ActionKind::PlaceAt, .point = point};
}
constexpr RoutineAction Face(float heading) {
  return {.kind = ActionKind::Face, .heading = heading};
}
constexpr RoutineAction Ground() { return {.kind = ActionKind::Ground}; }
constexpr RoutineAction Wait(uint32_t ms) { return {.kind = ActionKind::Wait, .waitMs = ms}; }
constexpr RoutineAction TaskScenario(const char* name) {
  return {.kind = ActionKind::TaskScenario, .scenario = name};
}
constexpr RoutineAction Wander() { return {.kind = ActionKind::Wander}; }

struct StateCondition {
  Condition kind;
  uint32_t dueMs;
  Vector3 point;
};

constexpr StateCondition Always() { return {Condition::Always, 0, {}}; }
constexpr StateCondition Due(uint32_t ms) { return {Condition::Due, ms, {}}; }
constexpr StateCondition ArrivedAt(Vector3 point) { return {Condition::Arrived, 0, point}; }

enum class Timer : uint8_t { Unchanged, Reset };

constexpr int kMaxActionsPerState = 6;

// A state's actions in the order they run. A table writes it as a brace list of actions, and
// the count is that of the list, so no empty slot needs a kind of its own.
struct ActionList {
  RoutineAction items[kMaxActionsPerState]{};
  int32_t count = 0;

  constexpr ActionList() = default;
  template <typename... Actions>
  requires(std::is_same_v<Actions, RoutineAction>&&...) constexpr ActionList(Actions... actions)
      : items{actions...}, count(static_cast<int32_t>(sizeof...(Actions))) {
    static_assert(sizeof...(Actions) <= kMaxActionsPerState, "too many actions in one state");
  }
  constexpr const RoutineAction* begin() const { return items; }
  constexpr const RoutineAction* end() const { return items + count; }
};

struct RoutineState {
  StateCondition when;
  ActionList actions;
  int32_t next;
  Timer timer;
};

struct Routine {
  Ped SceneState::*character;
  int32_t SceneState::*step;
  const RoutineState* states;
  int32_t stateCount;
};

// A routine over a whole state table, so the count can never drift from the table.
template <size_t N>
constexpr Routine RoutineOf(Ped SceneState::*character, int32_t SceneState::*step,
                            const RoutineState (&states)[N]) {
  return {character, step, states, static_cast<int32_t>(N)};
}

// Plays the current state of one routine against the tick's clock reading.
void RunRoutine(const Routine& routine, uint32_t tickNow);
