#pragma once

// Who a scene is across the game's life, apart from what it has made: the key it is known by
// (its name folded to lower case, as names compare everywhere else), a fingerprint of the
// definition it was built from, the file it was read from, and the models it made. A state is
// taken up again only by the scene of the same key and the same fingerprint; anything else
// retires it first (scene_retire.h), so a scene is never built beside its old self. Nothing
// here calls the game.

#include <cstdint>

#include "game/types.h"
#include "scene/scene_definition.h"

struct SceneIdentity {
  // Empty: the slot holds no scene, and nothing it made is known.
  char key[kMaxSceneNameBytes + 1];
  // What the state's indices mean: a step of a routine, a character, an object, a prompt.
  uint32_t fingerprint[2];
  // The FNV-1a hash of the name of the file it was read from, so a file that fails to read
  // once is recognised as this scene's.
  uint32_t sourceFile;
  // The model of each character and object it made, by the index its handle has in the state:
  // a handle is deleted only while it still names that model, even once the definition is gone.
  Hash characterModels[kMaxCharacters];
  Hash objectModels[kMaxObjects];
  // What each entry was, by its index in the definition the state was built from, so that a
  // file saved while the game runs keeps what it did not change: a character's model, place,
  // heading, relationship and spawn steps; a routine's character entry and states; an object's
  // model, place and yaw; a prop set's name and place; and the set-up's steps. 0 where the
  // definition has no entry.
  uint32_t characterPrints[kMaxCharacters];
  uint32_t routinePrints[kMaxCharacters];
  uint32_t objectPrints[kMaxObjects];
  uint32_t propsetPrints[kMaxPropsets];
  uint32_t setupPrint;
};

// The name folded to lower case, cut to the longest name a scene may have.
void FoldSceneName(const char* name, char* key);

// The FNV-1a hash of a file's name as the log shows it.
uint32_t SourceFileKey(const char* fileName);

// Of everything the state's indices and steps stand for: the characters' models in their order,
// the objects' models, the prop sets, the number of prompts, and every routine's states with
// all they hold. Positions are left out: a character moved in the file is still the one made.
uint64_t SceneFingerprint(const SceneDefinition& scene, int32_t promptCount);

// The identity of a scene read from sourceFile, as its state will be built from it.
void IdentifyScene(const SceneDefinition& scene, int32_t promptCount, const char* sourceFile,
                   SceneIdentity& identity);

inline bool HoldsScene(const SceneIdentity& identity) { return identity.key[0] != '\0'; }
