#pragma once

// The typical ticks of a running camp, each with the number of native calls its algorithm
// needs at the least, and how to bring a simulation to a steady run of that tick. Shared by
// the cost tests, the benchmark and the instruction-count driver, so all three measure the
// same ticks.

#include <cstdint>
#include <memory>

#include "sim/simulation.h"

namespace cost {

// Native calls each piece of a tick makes, counted from the algorithms, not from the code.
// Every tick: four map layers requested, three removed.
constexpr int kMapLayers = 4 + 3;
// DoesEntityExist on Sadie before the prop sets and routines.
constexpr int kSadieGate = 1;
// A timed state that is not due compares the tick's clock reading with the shared timer: no
// native at all.
constexpr int kTimedStateWaiting = 0;
// An arrival state: GetEntityCoords, then GetDistanceBetweenCoords.
constexpr int kArrivalTest = 2;
// Interaction stage, nothing targeted: PlayerId, PlayerPedId, IsPlayerTargetingAnything.
constexpr int kHeadNoTarget = 3;
// A living target: GetPlayerTargetEntity, GetEntityModel, IsEntityDead, IsPedDeadOrDying more.
constexpr int kHeadLivingTarget = kHeadNoTarget + 4;
// A prompt block with its prompt registered and no hold completed: GetHashKey, PromptIsValid
// twice, PromptHasHoldModeCompleted.
constexpr int kRegisteredPromptBlock = 4;
constexpr int kPromptBlocks = 7;
// A frame while the speaker talks: IsAnySpeechPlaying, then the frame guard (PlayerPedId,
// PromptDisablePromptsThisFrame, PromptDisablePromptTypeThisFrame, Native94A3C1B8).
constexpr int kSpeechPoll = 1;
constexpr int kFrameGuard = 4;
// Beside other scenes the guard leaves the game's prompts alone, which would silence theirs too:
// PlayerPedId, PromptDisablePromptTypeThisFrame, Native94A3C1B8.
constexpr int kFrameGuardBesideOthers = 3;
constexpr int kRoutines = 4;

enum class TickKind { IdleOnTimers, IdleOnArrivals, TargetingSadie, ConversationFrame };

struct TickKindInfo {
  TickKind kind;
  const char* name;
  int prescribedCalls;
};

constexpr TickKindInfo kTickKinds[] = {
    {TickKind::IdleOnTimers, "idle, routines on their timers",
     kMapLayers + kSadieGate + kRoutines* kTimedStateWaiting + kHeadNoTarget},
    {TickKind::IdleOnArrivals, "idle, routines awaiting arrivals",
     kMapLayers + kSadieGate + kRoutines* kArrivalTest + kHeadNoTarget},
    {TickKind::TargetingSadie, "targeting Sadie, seven prompts",
     kMapLayers + kSadieGate + kRoutines* kTimedStateWaiting + kHeadLivingTarget +
         kPromptBlocks* kRegisteredPromptBlock},
    {TickKind::ConversationFrame, "conversation frame", kSpeechPoll + kFrameGuard},
};

// With the plugin loaded into simulation (a fresh load, nothing run yet): sets the camp up and
// brings it to the kind's steady state, so that every following frame is one such tick as long
// as HoldTimers runs before it. False, with the reason in *why, if the camp did not get there.
bool PrepareTicks(sim::Simulation& simulation, TickKind kind, const char** why);

// A new simulation that records nothing (only counts), the plugin freshly loaded and brought to
// the kind's steady state; nullptr, with the reason in *why, if it did not get there. For the
// measurements outside the tests.
std::unique_ptr<sim::Simulation> StartCampAt(TickKind kind, const char** why);

// Keeps every timed routine state waiting: the plugin's shared step timer is set to the clock's
// current reading, as if a step had just acted. Cheap enough to run before every frame.
void HoldTimers(sim::Simulation& simulation);

}  // namespace cost
