#include "scene/camp_record.h"

#include <cstdio>

namespace {

// Each array of the state, in the part's order, as words. Flags and steps widen to a word;
// reading them back narrows only what TakeSceneRecord has found to make sense.
template <typename Value, size_t N>
uint32_t* PutWords(const Value (&values)[N], uint32_t* at) {
  for (size_t i = 0; i < N; ++i) *at++ = static_cast<uint32_t>(values[i]);
  return at;
}

template <typename Value, size_t N>
const uint32_t* GetWords(Value (&values)[N], const uint32_t* at) {
  for (size_t i = 0; i < N; ++i) values[i] = static_cast<Value>(*at++);
  return at;
}

// The part's words past the name, as fields: the one order both ways.
struct PartLayout {
  size_t characters = kSceneNameWords;
  size_t objects = characters + kMaxCharacters;
  size_t prompts = objects + kMaxObjects;
  size_t steps = prompts + kMaxPrompts;
  size_t lastStepTick = steps + kMaxCharacters;
  size_t setupDone = lastStepTick + 1;
  size_t propsets = setupDone + 1;
  size_t end = propsets + kMaxPropsets;
};
constexpr PartLayout kPart{};
static_assert(kPart.end == kSceneRecordWords, "every word of a part has its field");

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

bool NameMatches(const char* name, const uint32_t* words) {
  uint32_t wanted[kSceneNameWords];
  PutName(name, wanted);
  for (size_t w = 0; w < kSceneNameWords; ++w) {
    if (words[w] != wanted[w]) return false;
  }
  return true;
}

// Why a part does not fit the scene's tables; nullptr when it does.
const char* Nonsense(const SceneDefinition& scene, const uint32_t* part) {
  static char why[96];
  if (part[kPart.setupDone] > 1) return "its set-up flag is neither 0 nor 1";
  for (size_t i = 0; i < kMaxPropsets; ++i) {
    if (part[kPart.propsets + i] > 1) return "a prop set's flag is neither 0 nor 1";
  }
  for (int32_t r = 0; r < scene.routineCount; ++r) {
    const auto step = static_cast<int32_t>(part[kPart.steps + static_cast<size_t>(r)]);
    const int32_t states = scene.routines[r].stateCount;
    if (step < 0 || step >= states) {
      std::snprintf(why, sizeof why, "the routine of %s is at state %d, beyond its states 0 to %d",
                    scene.characters[scene.routines[r].character].name, step, states - 1);
      return why;
    }
  }
  return nullptr;
}

}  // namespace

void PutSceneRecord(const SceneDefinition& scene, const SceneState& state, uint32_t* part) {
  PutName(scene.name, part);
  uint32_t* at = part + kPart.characters;
  at = PutWords(state.characters, at);
  at = PutWords(state.objects, at);
  at = PutWords(state.prompts, at);
  at = PutWords(state.steps, at);
  *at++ = state.lastStepTick;
  *at++ = state.setupDone;
  PutWords(state.propsetsPlaced, at);
}

const uint32_t* FindSceneRecord(const SceneDefinition& scene, const uint32_t* record) {
  for (size_t slot = 0; slot < kMaxScenes; ++slot) {
    const uint32_t* part = record + slot * kSceneRecordWords;
    if (NameMatches(scene.name, part)) return part;
  }
  return nullptr;
}

const char* TakeSceneRecord(const SceneDefinition& scene, const uint32_t* part, SceneState& state) {
  if (const char* why = Nonsense(scene, part)) return why;
  const uint32_t* at = part + kPart.characters;
  at = GetWords(state.characters, at);
  at = GetWords(state.objects, at);
  at = GetWords(state.prompts, at);
  at = GetWords(state.steps, at);
  state.lastStepTick = *at++;
  state.setupDone = static_cast<uint8_t>(*at++);
  GetWords(state.propsetsPlaced, at);
  return nullptr;
}
