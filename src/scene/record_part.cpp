#include "scene/record_part.h"

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

// A value that converts to whatever a member of SceneState is: SceneState{AnyValue...} compiles
// with as many as it has members (an array's elements each counted, by brace elision; the life
// and the log each one, as a value converts to them whole), and no more.
struct AnyValue {
  template <typename T>
  constexpr operator T() const {
    return T{};
  }
};

template <size_t... Index>
constexpr bool InitialisableWith(std::index_sequence<Index...>) {
  return requires { SceneState{(static_cast<void>(Index), AnyValue{})...}; };
}

// The members handed on, and the life and the log after them.
constexpr size_t kSceneStateMembers = SceneFieldElements() + 2;

// A member added to SceneState without its row in kSceneRecordFields is caught, wherever it
// lies, padding included: the members are counted, and the rows must lie end to end, apart only
// by what alignment asks, up to the life.
static_assert(InitialisableWith(std::make_index_sequence<kSceneStateMembers>{}) &&
                  !InitialisableWith(std::make_index_sequence<kSceneStateMembers + 1>{}),
              "SceneState has a member with no row in kSceneRecordFields");

static_assert(sizeof(SceneIdentity) == kMaxSceneNameBytes + 1 + 4 * kIdentityWords,
              "every word of SceneIdentity is carried by a part");

constexpr size_t AlignUp(size_t at, size_t align) { return (at + align - 1) / align * align; }

constexpr bool RowsCoverTheHandedOnState() {
  size_t end = 0;
  for (const RecordField& field : kSceneRecordFields) {
    if (field.size != 1 && field.size != 4) return false;
    if (field.offset != AlignUp(end, field.align)) return false;
    end = field.offset + field.size * field.count;
  }
  return AlignUp(end, alignof(SceneLife)) == offsetof(SceneState, life);
}
static_assert(RowsCoverTheHandedOnState(),
              "kSceneRecordFields does not follow SceneState's layout");

uint32_t ElementValue(const SceneState& state, const RecordField& field, size_t element) {
  const auto* at =
      reinterpret_cast<const unsigned char*>(&state) + field.offset + element * field.size;
  if (field.size == 1) return *at;
  uint32_t value = 0;
  std::memcpy(&value, at, sizeof value);
  return value;
}

void SetElementValue(SceneState& state, const RecordField& field, size_t element, uint32_t value) {
  auto* at = reinterpret_cast<unsigned char*>(&state) + field.offset + element * field.size;
  if (field.size == 1) {
    *at = static_cast<unsigned char>(value);
  } else {
    std::memcpy(at, &value, sizeof value);
  }
}

void PutName(const char* name, uint32_t* words) {
  char bytes[kSceneNameWords * 4] = {};
  for (size_t i = 0; i + 1 < sizeof bytes && name[i] != '\0'; ++i) bytes[i] = name[i];
  for (size_t w = 0; w < kSceneNameWords; ++w) {
    uint32_t word = 0;
    for (size_t b = 0; b < 4; ++b)
      word |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[4 * w + b])) << (8 * b);
    words[w] = word;
  }
}

// The key as the words carry it; its last byte is always the end, whatever the words say.
void TakeName(const uint32_t* words, char* name) {
  for (size_t i = 0; i < kMaxSceneNameBytes; ++i) {
    name[i] = static_cast<char>(words[i / 4] >> (8 * (i % 4)));
  }
  name[kMaxSceneNameBytes] = '\0';
}

// Why the part's flags are not 0 or 1; nullptr when they all are.
const char* FlagNonsense(const uint32_t* part) {
  static char why[128];
  const uint32_t* at = part + kSceneNameWords;
  for (const RecordField& field : kSceneRecordFields) {
    for (size_t i = 0; field.meaning == RecordMeaning::kFlag && i < field.count; ++i) {
      if (at[i] > 1) {
        std::snprintf(why, sizeof why, "%s is neither 0 nor 1", field.what);
        return why;
      }
    }
    at += field.count;
  }
  return nullptr;
}

// Each word of the identity beyond the key, in the order the part carries them.
template <typename Visit>
void ForEachIdentityWord(SceneIdentity& identity, Visit visit) {
  for (uint32_t& word : identity.fingerprint) visit(word);
  visit(identity.sourceFile);
  for (Hash& model : identity.characterModels) visit(model);
  for (Hash& model : identity.objectModels) visit(model);
  for (uint32_t& print : identity.characterPrints) visit(print);
  for (uint32_t& print : identity.routinePrints) visit(print);
  for (uint32_t& print : identity.objectPrints) visit(print);
  for (uint32_t& print : identity.propsetPrints) visit(print);
  visit(identity.setupPrint);
}

}  // namespace

void PutSceneRecord(const SceneIdentity& identity, const SceneState& state, uint32_t* part) {
  PutName(identity.key, part);
  uint32_t* at = part + kSceneNameWords;
  for (const RecordField& field : kSceneRecordFields) {
    for (size_t i = 0; i < field.count; ++i) *at++ = ElementValue(state, field, i);
  }
  SceneIdentity copy = identity;
  ForEachIdentityWord(copy, [&at](uint32_t word) { *at++ = word; });
}

const char* TakeSceneRecord(const uint32_t* part, SceneIdentity& identity, SceneState& state) {
  if (part[0] == 0) return "";
  SceneIdentity taken{};
  TakeName(part, taken.key);
  if (const char* why = FlagNonsense(part)) {
    FoldSceneName(taken.key, identity.key);
    return why;
  }
  const uint32_t* at = part + kSceneNameWords;
  for (const RecordField& field : kSceneRecordFields) {
    for (size_t i = 0; i < field.count; ++i) SetElementValue(state, field, i, *at++);
  }
  ForEachIdentityWord(taken, [&at](uint32_t& word) { word = *at++; });
  identity = taken;
  return nullptr;
}

const char* StepsBeyondRoutines(const SceneDefinition& scene, const SceneState& state) {
  static char why[128];
  for (int32_t r = 0; r < scene.routineCount; ++r) {
    const int32_t step = state.steps[r];
    const int32_t states = scene.routines[r].stateCount;
    if (step < 0 || step >= states) {
      std::snprintf(why, sizeof why, "the routine of %s is at state %d, beyond its states 0 to %d",
                    scene.characters[scene.routines[r].character].name, step, states - 1);
      return why;
    }
  }
  return nullptr;
}
