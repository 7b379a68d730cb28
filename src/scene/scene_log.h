#pragma once

// What a scene tells its log, in a modder's terms: why the set-up does not get done, when it
// did, a prop set that never came, the heart character gone, and a load that never came (a
// model, an outfit, an object); what its prompts and conversations tell is in talk/talk_log.h. A
// condition that lasts is told once (or, for the set-up, once per kRetoldAfterMs), not every
// tick. The scene's
// and its characters' names come from its definition. Nothing here calls the game; while no log
// is open nothing here even reads the clock.

#include <cstdint>

#include "game/types.h"
#include "scene/scene_definition.h"
#include "scene/scene_state.h"

// A failing set-up is told again after this long.
constexpr uint32_t kRetoldAfterMs = 10000;

// --- The set-up ---
void NoteSetupAttempt(SceneLog& log);
// Why a character of the set-up is not in the world. The game answers CreatePed with 0 both
// for a model it does not know and for one it cannot make a ped of now (a full ped pool); a
// player fixes the one with another game version or mod, and waits out the other.
enum class MissingBecause : uint8_t {
  kGone,            // the game made it and has lost it since
  kModelNotValid,   // IsModelValid said no: nothing was requested or created
  kNoPedMade,       // the model is valid and loaded, yet CreatePed gave 0
  kModelNotLoaded,  // requested, and not loaded within kLoadGiveUpMs: the request was released
  kNoObjectMade,    // CreateObject gave 0, or an object that does not exist
};
// The attempt ended without the scene's character of that index: its handle (0 when none was
// made) and why.
void LogSetupFailure(const SceneDefinition& scene, SceneLog& log, int32_t character, Ped handle,
                     MissingBecause why);
void LogSetupDone(const SceneDefinition& scene, SceneLog& log);

void LogPropsetNotLoaded(const SceneDefinition& scene, const char* propset);

// A modder's object of that index is missing after the set-up made it; told once per object
// until a set-up succeeds.
void LogObjectMissing(const SceneDefinition& scene, SceneLog& log, int32_t object,
                      MissingBecause why);

// An outfit step of the character of that index gave up on an outfit that did not load.
void LogOutfitNotLoaded(const SceneDefinition& scene, int32_t character, Ped ped, Hash outfit);

// Told when the heart character goes from existing to not existing.
void NoteHeartExists(const SceneDefinition& scene, SceneLog& log, Ped heart, bool exists);
