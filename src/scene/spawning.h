#pragma once

#include "game/types.h"
#include "scene/scene_definition.h"
#include "scene/scene_log.h"

// How long a ped or object model, or an outfit, may take to load before the step gives up. The
// game streams either in well under a second when it has it, and in a couple of seconds even
// while a loading screen's worth of the world streams in; a hash it does not have never loads.
// The script is one fiber, so every scene stands still while one waits: past this bound the load
// is taken as not coming, and the scene goes on without it.
constexpr uint32_t kLoadGiveUpMs = 5000;

// What became of an outfit step.
enum class OutfitOutcome : uint8_t {
  kApplied,
  kNoPed,      // the game gave the ped no model (it is gone): nothing was requested
  kNotLoaded,  // the outfit did not load within kLoadGiveUpMs: its request is released
};

// Dresses the ped in a meta-ped outfit of its own model, polling once per frame until the
// outfit has loaded or kLoadGiveUpMs has passed.
OutfitOutcome ApplyOutfit(Ped ped, Hash outfit);

// Whether a model load may wait for the game. A set-up that has given up on a load once retries
// every frame: waiting kLoadGiveUpMs again in each attempt would hold every other scene still
// for all but one frame in that many milliseconds, so its later attempts only ask.
enum class ModelWait : uint8_t { kUpToGiveUp, kAskOnce };

// Creates a ped of a valid model in the named relationship group, friendly with the player's
// group both ways. Returns 0 without requesting anything when the model is not valid, 0 with the
// request released when the model does not load (within kLoadGiveUpMs, or at once), and 0 when
// the game made no ped of it; why says which of the three.
Ped SpawnScenePed(Hash model, const Vector3& position, float heading, const char* relationship,
                  ModelWait wait, MissingBecause* why);

// Creates an object of the scene's, turned and placed on the ground. The built-in camp creates
// it as it always has, without asking after the model; a modder's object is loaded first, as a
// ped's model is, and is then checked to exist. Returns the handle, 0 when the object is
// missing; why says why it is.
Entity SpawnSceneObject(const ObjectDefinition& object, bool builtIn, ModelWait wait,
                        MissingBecause* why);

// Places a prop set if it loads within about a second, writing the game's handle of it to
// placed (0 when the game gave none); otherwise gives up and returns false, for the caller to
// tell the log which scene went without it.
bool SpawnPropset(const char* name, const Vector3& position, uint32_t* placed);
