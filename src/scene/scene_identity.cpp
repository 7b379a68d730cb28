/*
 * Builds the identity by which a scene's saved state is matched to its definition. IdentifyScene
 * folds the name into a key, hashes the definition into a 64-bit fingerprint, hashes the source
 * file's name and copies the models. The fingerprint runs through one Fingerprint object, so the
 * order of the calls is part of the result: reordering them changes the value for an unchanged
 * scene.
 */
#include "scene/scene_identity.h"

#include <cstring>

#include "runtime/fnv1a.h"

namespace {

constexpr uint64_t kFnvOffset64 = 0xCBF29CE484222325u;
constexpr uint64_t kFnvPrime64 = 0x100000001B3u;

// FNV-1a over the values a fingerprint is made of, each as its bytes: no padding and no
// pointer value enters it, so the same file read twice gives the same fingerprint.
struct Fingerprint {
  // Carries over from call to call, so each value is hashed on top of those before it.
  uint64_t hash = kFnvOffset64;

  void Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime64;
  }
  void Word(uint32_t value) { Bytes(&value, sizeof value); }
  // Hashes the bit pattern, so 0.0 and -0.0 count as different.
  void Float(float value) { Bytes(&value, sizeof value); }
  void Point(const Vector3& point) {
    Float(point.x);
    Float(point.y);
    Float(point.z);
  }
  // A text with its end, so "ab" then "c" differs from "a" then "bc".
  void Text(const char* text) {
    if (text != nullptr) Bytes(text, std::strlen(text));
    // Also tells a null text (0) from an empty one (1), neither of which adds bytes of its own.
    Word(text != nullptr ? 1u : 0u);
  }
  void Action(const SceneAction& action) {
    Word(static_cast<uint32_t>(action.kind));
    Word(static_cast<uint32_t>(action.character));
    Point(action.point);
    Float(action.heading);
    Word(action.outfit);
    Word(action.waitMs);
    Text(action.text);
    Word(static_cast<uint32_t>(action.flag));
    Word(static_cast<uint32_t>(action.value));
  }
  void State(const RoutineState& state) {
    Word(static_cast<uint32_t>(state.when.kind));
    Word(state.when.dueMs);
    Point(state.when.point);
    // The count goes in before the actions, so the end of one list cannot be read as the start of
    // what follows; slots past the count are left out.
    Word(static_cast<uint32_t>(state.actionCount));
    for (int32_t i = 0; i < state.actionCount; ++i) Action(state.actions[i]);
    Word(static_cast<uint32_t>(state.next));
    Word(static_cast<uint32_t>(state.timer));
  }
};

}  // namespace

// The key needs room for kMaxSceneNameBytes + 1 bytes: a 40-character name fills indices 0 to 30
// and the terminator lands at 31.
void FoldSceneName(const char* name, char* key) {
  size_t i = 0;
  for (; i < kMaxSceneNameBytes && name[i] != '\0'; ++i) {
    const char c = name[i];
    // Folds only A to Z, whatever the locale; other bytes pass unchanged.
    key[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  key[i] = '\0';
}

uint32_t SourceFileKey(const char* fileName) { return Fnv1a(fileName, std::strlen(fileName)); }

// Spawn positions, set-up steps and spawn steps do not enter, but the points inside routine states
// do, through State and Action.
uint64_t SceneFingerprint(const SceneDefinition& scene, int32_t promptCount) {
  Fingerprint print;
  print.Word(static_cast<uint32_t>(scene.characterCount));
  for (int32_t i = 0; i < scene.characterCount; ++i) print.Word(scene.characters[i].model);
  print.Word(static_cast<uint32_t>(scene.objectCount));
  for (int32_t i = 0; i < scene.objectCount; ++i) print.Word(scene.objects[i].model);
  print.Word(static_cast<uint32_t>(scene.propsetCount));
  for (int32_t i = 0; i < scene.propsetCount; ++i) print.Text(scene.propsets[i].name);
  print.Word(static_cast<uint32_t>(promptCount));
  print.Word(static_cast<uint32_t>(scene.routineCount));
  for (int32_t r = 0; r < scene.routineCount; ++r) {
    const RoutineDefinition& routine = scene.routines[r];
    print.Word(static_cast<uint32_t>(routine.character));
    print.Word(static_cast<uint32_t>(routine.stateCount));
    for (int32_t s = 0; s < routine.stateCount; ++s) print.State(routine.states[s]);
  }
  return print.hash;
}

void IdentifyScene(const SceneDefinition& scene, int32_t promptCount, const char* sourceFile,
                   SceneIdentity& identity) {
  // Clears what an earlier scene left, so model slots beyond this scene's counts read 0.
  identity = SceneIdentity{};
  FoldSceneName(scene.name, identity.key);
  const uint64_t fingerprint = SceneFingerprint(scene, promptCount);
  // Low half first: 0x1122334455667788 is stored as 0x55667788, then 0x11223344.
  identity.fingerprint[0] = static_cast<uint32_t>(fingerprint);
  identity.fingerprint[1] = static_cast<uint32_t>(fingerprint >> 32);
  identity.sourceFile = SourceFileKey(sourceFile);
  for (int32_t i = 0; i < scene.characterCount; ++i) {
    identity.characterModels[i] = scene.characters[i].model;
  }
  for (int32_t i = 0; i < scene.objectCount; ++i) identity.objectModels[i] = scene.objects[i].model;
}
