#pragma once

// The typical ticks of the example modder's scene, scenes/examples/quiet_reader.toml, played from
// a game folder as in the game: alone (the settings turn the camp off) and beside the camp. Each
// has the native calls the scene's tables prescribe, counted by hand from the file and the
// stages' calls per tick, as the camp's are.

#include <cstdint>
#include <memory>

#include "sim/simulation.h"
#include "tick_kinds.h"

namespace cost {

// The example scene's tables: no map layers; one character, who is its heart, so one gate; one
// routine; one prompt, talked through her alone, so its block asks the game for no model's hash:
// PromptIsValid twice and PromptHasHoldModeCompleted.
constexpr int kReaderMapLayers = 0;
constexpr int kReaderGate = 1;
constexpr int kReaderRoutines = 1;
constexpr int kReaderPromptBlock = 3;
constexpr int kReaderPromptBlocks = 1;
// Each scene runs the interaction stage's head of its own.
constexpr int kReaderOnTimer =
    kReaderMapLayers + kReaderGate + kReaderRoutines * kTimedStateWaiting + kHeadNoTarget;
constexpr int kReaderOnArrival =
    kReaderMapLayers + kReaderGate + kReaderRoutines * kArrivalTest + kHeadNoTarget;
constexpr int kReaderTargeted = kReaderMapLayers + kReaderGate +
                                kReaderRoutines * kTimedStateWaiting + kHeadLivingTarget +
                                kReaderPromptBlocks * kReaderPromptBlock;
// The camp's tick beside hers. She is of Sadie's model, which is the camp's talker: targeting her
// runs the camp's seven prompt blocks as targeting Sadie does.
constexpr int kCampOnTimers = kTickKinds[0].prescribedCalls;
constexpr int kCampOnArrivals = kTickKinds[1].prescribedCalls;
constexpr int kCampTargeted = kTickKinds[2].prescribedCalls;
// The look at the scenes folder, once a second from the tick: it lists the folder's files with
// their sizes and times, and with nothing changed calls no native.
constexpr int kFolderLook = 0;

enum class SceneTickKind {
  IdleOnTimer,
  IdleOnArrival,
  TargetingTheReader,
  ConversationFrame,
  IdleWithALook,  // idle on timers, in a tick that looks at the scenes folder
};

struct SceneTickKindInfo {
  SceneTickKind kind;
  bool besideTheCamp;
  const char* name;
  int prescribedCalls;
};

constexpr SceneTickKindInfo kSceneTickKinds[] = {
    {SceneTickKind::IdleOnTimer, false, "scene alone, idle on its timer", kReaderOnTimer},
    {SceneTickKind::IdleOnArrival, false, "scene alone, awaiting an arrival", kReaderOnArrival},
    {SceneTickKind::TargetingTheReader, false, "scene alone, targeting her", kReaderTargeted},
    {SceneTickKind::ConversationFrame, false, "scene alone, conversation frame",
     kSpeechPoll + kFrameGuard},
    {SceneTickKind::IdleOnTimer, true, "scene and camp, idle on timers",
     kCampOnTimers + kReaderOnTimer},
    {SceneTickKind::IdleOnArrival, true, "scene and camp, awaiting arrivals",
     kCampOnArrivals + kReaderOnArrival},
    {SceneTickKind::TargetingTheReader, true, "scene and camp, targeting her",
     kCampTargeted + kReaderTargeted},
    // Her conversation holds her scene alone: the camp plays its frame, targeting her, beside it.
    {SceneTickKind::ConversationFrame, true, "scene and camp, conversation frame",
     kCampTargeted + kSpeechPoll + kFrameGuardBesideOthers},
    {SceneTickKind::IdleWithALook, true, "scene and camp, looking at folder",
     kCampOnTimers + kReaderOnTimer + kFolderLook},
};

// Simulation options whose plugin lies in a new game folder with the example scene in
// CampScene/scenes/ and, unless beside the camp, a CampScene.ini that turns the camp off.
sim::SimOptions SceneRunOptions(bool besideTheCamp);

// With the plugin loaded (a fresh load, nothing run yet, SceneRunOptions): brings the scene (and
// the camp beside it) to the kind's steady state, so that every following frame is one such tick
// as long as HoldAllTimers runs before it. False, with the reason in *why, if it did not get there.
bool PrepareSceneTicks(sim::Simulation& simulation, const SceneTickKindInfo& kind,
                       const char** why);

// A new simulation that records nothing, brought to the kind's steady state; nullptr, with the
// reason in *why, if it did not get there. For the measurements outside the tests.
std::unique_ptr<sim::Simulation> StartSceneAt(const SceneTickKindInfo& kind, const char** why);

// Keeps every scene's timed states waiting, as HoldTimers does the camp's.
void HoldAllTimers(sim::Simulation& simulation);
// The same, the clock moved on first by the time between two looks at the folder, so that the
// tick looks.
void HoldAllTimersAndLook(sim::Simulation& simulation);
// What to run before each tick of the kind.
using HoldTicks = void (*)(sim::Simulation&);
HoldTicks HoldFor(const SceneTickKindInfo& kind);

}  // namespace cost
