#pragma once

// A scene handed from one load of the plugin to the next inside one game process. The host's
// reload frees the library, so the new instance starts with every scene's state zeroed while
// what the old one built still stands in the world; without its handles the new instance would
// build a second scene beside the first and leave the first one's prompts registered with
// nobody handling them. Each scene has a part of the record of its own, found by its name, and
// a part that does not make sense for the scene's tables is refused. Nothing here calls the
// game.

#include <cstddef>
#include <cstdint>

#include "scene/scene_definition.h"
#include "scene/scene_state.h"

// Raised whenever the record's words change meaning, so a record left by another build is
// refused rather than read into the wrong fields.
constexpr uint32_t kCampRecordVersion = 3;

// A scene's part: its name, then every handle, step and flag of its state, each array at its
// full size so that every part has the same length whatever the scene's tables hold.
constexpr size_t kSceneNameWords = (kMaxSceneNameBytes + 1) / 4;
constexpr size_t kSceneRecordWords = kSceneNameWords + kMaxCharacters + kMaxObjects + kMaxPrompts +
                                     kMaxCharacters + 1 + 1 + kMaxPropsets;
constexpr size_t kCampRecordWords = kSceneRecordWords * kMaxScenes;

// Writes the scene's part into the kSceneRecordWords words at part.
void PutSceneRecord(const SceneDefinition& scene, const SceneState& state, uint32_t* part);

// The part of the record, of kCampRecordWords words, that bears the scene's name; nullptr when
// there is none.
const uint32_t* FindSceneRecord(const SceneDefinition& scene, const uint32_t* record);

// Reads the part into the state when it makes sense for the scene's tables and returns nullptr;
// otherwise leaves the state as it is and returns why, for the log.
const char* TakeSceneRecord(const SceneDefinition& scene, const uint32_t* part, SceneState& state);
