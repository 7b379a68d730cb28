/*
 * Boils a scene definition down to numbers that can be kept and compared after the definition
 * itself is gone. Every print comes from feeding values, in a fixed order, through a fresh
 * Fingerprint, so the order of the calls is part of the result. IdentifyScene clears the identity
 * and fills it at two grains: one 64-bit fingerprint for the scene as a whole, and a 32-bit print
 * for each character, routine, object and prop set and for the set-up.
 */
#include "scene/scene_identity.h"

#include <cstring>

#include "runtime/fnv1a.h"

namespace {

// The standard 64-bit FNV-1a parameters. Changing either one changes every print, so an identity
// kept from before would match nothing.
constexpr uint64_t kFnvOffset64 = 0xCBF29CE484222325u;
constexpr uint64_t kFnvPrime64 = 0x100000001B3u;

// FNV-1a over the values a fingerprint is made of, each as its bytes: no padding and no
// pointer value enters it, so the same file read twice gives the same fingerprint.
struct Fingerprint {
  uint64_t hash = kFnvOffset64;

  void Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // The XOR comes before the multiplication, as FNV-1a has it; the product wraps at 64 bits,
    // which unsigned arithmetic defines.
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kFnvPrime64;
  }
  void Word(uint32_t value) { Bytes(&value, sizeof value); }
  // The bit pattern is hashed, not the numeric value: 0.0 and -0.0 compare equal yet print
  // differently.
  void Float(float value) { Bytes(&value, sizeof value); }
  void Point(const Vector3& point) {
    Float(point.x);
    Float(point.y);
    Float(point.z);
  }
  // A text with its end, so "ab" then "c" differs from "a" then "bc".
  void Text(const char* text) {
    // A null text adds only the word 0 and an empty one only the word 1, so the two stay distinct.
    if (text != nullptr) Bytes(text, std::strlen(text));
    Word(text != nullptr ? 1u : 0u);
  }
  // Every field goes in whatever the kind, so a value that the step's kind ignores still changes
  // the print.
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
    // Only where it counts, so a routine of no window keeps the print it always had.
    if (state.when.kind == Condition::Hours) {
      Word(state.when.fromHour);
      Word(state.when.toHour);
    }
    // The count goes in ahead of the actions and marks where they end, so moving an action from
    // one state to the next changes the print.
    Word(static_cast<uint32_t>(state.actionCount));
    for (int32_t i = 0; i < state.actionCount; ++i) Action(state.actions[i]);
    Word(static_cast<uint32_t>(state.next));
    Word(static_cast<uint32_t>(state.timer));
  }
};

// A print of one entry: never 0, which marks an index the definition does not fill.
uint32_t EntryPrint(const Fingerprint& print) {
  // XORs the high half into the low one, so all 64 bits have a say. A hash of 0x0000000500000005
  // folds to 0 and is returned as 1.
  const auto folded = static_cast<uint32_t>(print.hash ^ (print.hash >> 32));
  return folded != 0 ? folded : 1u;
}

// The id, the log name and the model's written name are left out: rewording them keeps the print.
uint32_t CharacterPrint(const CharacterDefinition& character) {
  Fingerprint print;
  print.Word(character.model);
  print.Point(character.position);
  print.Float(character.heading);
  print.Text(character.relationship);
  print.Word(static_cast<uint32_t>(character.onSpawnCount));
  for (int32_t i = 0; i < character.onSpawnCount; ++i) print.Action(character.onSpawn[i]);
  return EntryPrint(print);
}

uint32_t RoutinePrint(const SceneDefinition& scene, const RoutineDefinition& routine) {
  Fingerprint print;
  // The character's content stands in for its index, so moving a character changes its routine's
  // print too, while reordering the characters alone does not. The index must name a filled entry.
  print.Word(CharacterPrint(scene.characters[routine.character]));
  print.Word(static_cast<uint32_t>(routine.stateCount));
  for (int32_t s = 0; s < routine.stateCount; ++s) print.State(routine.states[s]);
  return EntryPrint(print);
}

uint32_t ObjectPrint(const ObjectDefinition& object) {
  Fingerprint print;
  print.Word(object.model);
  print.Point(object.position);
  print.Float(object.yaw);
  return EntryPrint(print);
}

uint32_t PropsetPrint(const PropsetDefinition& propset) {
  Fingerprint print;
  print.Text(propset.name);
  print.Point(propset.position);
  return EntryPrint(print);
}

uint32_t SetupPrint(const SceneDefinition& scene) {
  Fingerprint print;
  print.Word(static_cast<uint32_t>(scene.setupCount));
  for (int32_t i = 0; i < scene.setupCount; ++i) print.Action(scene.setup[i]);
  return EntryPrint(print);
}

}  // namespace

// key needs room for kMaxSceneNameBytes + 1 bytes: a name of 40 letters is cut to 31 and the
// terminator lands in key[31]. Only A to Z are folded; other bytes, such as those of UTF-8
// letters, pass unchanged.
void FoldSceneName(const char* name, char* key) {
  size_t i = 0;
  for (; i < kMaxSceneNameBytes && name[i] != '\0'; ++i) {
    const char c = name[i];
    key[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  key[i] = '\0';
}

uint32_t SourceFileKey(const char* fileName) { return Fnv1a(fileName, std::strlen(fileName)); }

// Spawn places, relationships, spawn steps and set-up steps stay out and show only in the entry
// prints. The points inside routine states do count. The number of prompts comes from the caller,
// as the definition has no such count.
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
  // Clearing first leaves 0 in every entry past the scene's counts, and nothing of an earlier
  // scene survives in a reused identity.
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
  for (int32_t i = 0; i < scene.characterCount; ++i) {
    identity.characterPrints[i] = CharacterPrint(scene.characters[i]);
  }
  for (int32_t i = 0; i < scene.routineCount; ++i) {
    identity.routinePrints[i] = RoutinePrint(scene, scene.routines[i]);
  }
  for (int32_t i = 0; i < scene.objectCount; ++i) {
    identity.objectPrints[i] = ObjectPrint(scene.objects[i]);
  }
  for (int32_t i = 0; i < scene.propsetCount; ++i) {
    identity.propsetPrints[i] = PropsetPrint(scene.propsets[i]);
  }
  identity.setupPrint = SetupPrint(scene);
}
