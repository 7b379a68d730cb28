#pragma once

// The ticks of scenes that come and go with the world: the most scenes there may be beside the
// camp's slot (the camp turned off), each at the format's limits in all that a tick pays for,
// with [present] conditions of every kind, first all there and then all away, in a tick that
// reads the world. Their native calls are counted by hand from the tables below and the stages'
// calls per tick, as the camp's are.

#include <cstdint>
#include <memory>

#include "scene/scene_definition.h"
#include "sim/simulation.h"
#include "tick_kinds.h"

namespace cost {

// The camp's slot stays its own when it is turned off: the other seven are modders'.
constexpr int kLimitScenes = kMaxScenes - 1;
// What each scene pays in a tick at the limits: every map layer requested and every one removed,
// its heart's gate, a routine per character on a timed state that waits (no call), and the
// interaction stage's head with nothing targeted. Objects, prop sets and prompts cost nothing
// while they stand and nothing is targeted.
constexpr int kLimitMapLayers = 2 * kMaxMapLayers;
constexpr int kLimitGate = 1;
constexpr int kLimitRoutines = kMaxCharacters;
constexpr int kLimitSceneTick =
    kLimitMapLayers + kLimitGate + kLimitRoutines * kTimedStateWaiting + kHeadNoTarget;
// The once-a-second reading for all scenes together: GetClockHours, GetCurrentWeatherState,
// PlayerPedId and GetEntityCoords of the player; each scene's distance is worked out from the
// player's place without the game.
constexpr int kWorldReading = 1 + 1 + 2;

enum class PresenceTickKind { AllThere, AllAway };

struct PresenceTickKindInfo {
  PresenceTickKind kind;
  const char* name;
  int prescribedCalls;
};

constexpr PresenceTickKindInfo kPresenceTickKinds[] = {
    {PresenceTickKind::AllThere, "7 scenes at the limits, all there",
     kLimitScenes* kLimitSceneTick + kWorldReading},
    // Away: no stage of a scene runs; the reading is all.
    {PresenceTickKind::AllAway, "7 scenes at the limits, all away", kWorldReading},
};

// Simulation options whose plugin lies in a new game folder with the seven scenes, their files'
// [present] conditions holding or not as the kind says, and a CampScene.ini that turns the camp
// off.
sim::SimOptions PresenceRunOptions(const PresenceTickKindInfo& kind);

// With the plugin loaded (a fresh load, nothing run yet, PresenceRunOptions): brings the scenes to
// the kind's steady state. False, with the reason in *why, if they did not get there.
bool PreparePresenceTicks(sim::Simulation& simulation, const PresenceTickKindInfo& kind,
                          const char** why);

// A new simulation that records nothing, brought to the kind's steady state; nullptr, with the
// reason in *why, if it did not get there.
std::unique_ptr<sim::Simulation> StartPresenceAt(const PresenceTickKindInfo& kind,
                                                 const char** why);

// Each measured tick reads the world: HoldAllTimersAndLook (scene_tick_kinds.h) moves the clock
// on by a second before it, which is what the reading waits for too.

}  // namespace cost
