#pragma once

// A scene handed from one load of the plugin to the next inside one game process. The host's
// reload frees the library, so the new instance starts with every scene's state zeroed while
// what the old one built still stands in the world; without its handles the new instance would
// build a second scene beside the first and leave the first one's prompts registered with
// nobody handling them. Every scene the plugin knows has a part of the record: its identity
// (scene_identity.h) and its state, so the next load recognises it whether or not it reads the
// scene again, and retires what a scene changed or gone had made. A part whose words make no
// sense (a flag that is neither 0 nor 1; a step beyond the routine of the very definition it was
// built from) was not written by this plugin and is refused. Nothing here calls the game.

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "runtime/fnv1a.h"
#include "scene/scene_definition.h"
#include "scene/scene_identity.h"
#include "scene/scene_state.h"

// What a word of a part means, and so which values make sense in it.
enum class RecordMeaning : uint8_t {
  kAny,   // a handle or a clock reading: any number may be one
  kFlag,  // 0 or 1
  kStep,  // an index into the table of states of the routine at the element's index
};

// One member of SceneState that a part carries: where it lies, the size of each element, how
// many elements it has (1 for a plain member) and what they may hold.
struct RecordField {
  const char* what;  // for the log: "its set-up flag", "a prop set's flag"
  size_t offset;
  size_t size;
  size_t align;
  size_t count;
  RecordMeaning meaning;
};

#define SCENE_RECORD_FIELD(member, meaning, what)                            \
  RecordField {                                                              \
    what, offsetof(SceneState, member),                                      \
        sizeof(std::remove_all_extents_t<decltype(SceneState::member)>),     \
        alignof(std::remove_all_extents_t<decltype(SceneState::member)>),    \
        sizeof(SceneState::member) /                                         \
            sizeof(std::remove_all_extents_t<decltype(SceneState::member)>), \
        meaning                                                              \
  }

// Every member of SceneState handed on, in its order; the life and the log that follow them
// belong to one load of the library and are not.
constexpr RecordField kSceneRecordFields[] = {
    SCENE_RECORD_FIELD(characters, RecordMeaning::kAny, "a character's handle"),
    SCENE_RECORD_FIELD(objects, RecordMeaning::kAny, "an object's handle"),
    SCENE_RECORD_FIELD(prompts, RecordMeaning::kAny, "a prompt's handle"),
    SCENE_RECORD_FIELD(steps, RecordMeaning::kStep, "a routine's step"),
    SCENE_RECORD_FIELD(lastStepTick, RecordMeaning::kAny, "its step clock"),
    SCENE_RECORD_FIELD(setupDone, RecordMeaning::kFlag, "its set-up flag"),
    SCENE_RECORD_FIELD(propsetsPlaced, RecordMeaning::kFlag, "a prop set's flag"),
    SCENE_RECORD_FIELD(heartAtLastGate, RecordMeaning::kFlag, "its heart-at-the-last-gate flag"),
    SCENE_RECORD_FIELD(rebuilding, RecordMeaning::kFlag, "its being-built-again flag"),
    SCENE_RECORD_FIELD(propsets, RecordMeaning::kAny, "a prop set's handle"),
};

#undef SCENE_RECORD_FIELD

// A scene's part: its key, then every element of every field above, each array at its full
// size so that every part has the same length whatever the scene's tables hold, then the rest of
// its identity: the fingerprint's two words, the source file's, the models made and the prints
// of each entry. A part whose
// key is empty holds no scene.
constexpr size_t kSceneNameWords = (kMaxSceneNameBytes + 1) / 4;
constexpr size_t kIdentityWords =
    3 + 2 * (kMaxCharacters + kMaxObjects) + kMaxCharacters + kMaxPropsets + 1;

constexpr size_t SceneFieldElements() {
  size_t elements = 0;
  for (const RecordField& field : kSceneRecordFields) elements += field.count;
  return elements;
}

constexpr size_t kSceneRecordWords = kSceneNameWords + SceneFieldElements() + kIdentityWords;
constexpr size_t kCampRecordWords = kSceneRecordWords * kMaxScenes;

// The version is the layout: the FNV-1a hash of each field's place, size, count and meaning and
// of the part's name and number, so a record whose words mean something else is refused as of
// another version.
constexpr uint32_t SceneRecordLayoutVersion() {
  uint32_t hash = kFnv1aOffset;
  auto mix = [&hash](size_t part) { hash = (hash ^ static_cast<uint32_t>(part)) * kFnv1aPrime; };
  mix(kSceneNameWords);
  mix(kIdentityWords);
  mix(static_cast<size_t>(kMaxScenes));
  for (const RecordField& field : kSceneRecordFields) {
    mix(field.offset);
    mix(field.size);
    mix(field.count);
    mix(static_cast<size_t>(field.meaning));
  }
  return hash;
}
constexpr uint32_t kCampRecordVersion = SceneRecordLayoutVersion();

// Writes the scene's part into the kSceneRecordWords words at part.
void PutSceneRecord(const SceneIdentity& identity, const SceneState& state, uint32_t* part);

// Reads the part, of kSceneRecordWords words, into the identity and the state. Returns nullptr
// when it holds a scene whose flags are sound; otherwise returns why (an empty part: ""), for the
// log, having read only the key, so the log can name the scene.
const char* TakeSceneRecord(const uint32_t* part, SceneIdentity& identity, SceneState& state);

// Why the state's routine steps do not fit the scene's routines (the state taken up again with a
// definition of the same fingerprint, so only a damaged part gets here); nullptr when they fit.
const char* StepsBeyondRoutines(const SceneDefinition& scene, const SceneState& state);
