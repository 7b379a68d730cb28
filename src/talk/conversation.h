#pragma once

#include <cstddef>
#include <cstdint>

#include "game/types.h"

enum class Speaker : uint8_t { Target, PlayerPed };

// One line of a conversation. A fixed variation is spoken as it stands; a random one is drawn
// from lo..hi, both included, each time the step is played.
struct ConversationStep {
  Speaker speaker;
  const char* lineName;
  bool random;
  int32_t lo;
  int32_t hi;
};

constexpr ConversationStep Fixed(Speaker speaker, const char* line, int32_t variation) {
  return {speaker, line, false, variation, variation};
}
constexpr ConversationStep Random(Speaker speaker, const char* line, int32_t lo, int32_t hi) {
  return {speaker, line, true, lo, hi};
}

// How a conversation ends after its last line: with one more frame guard, or directly.
enum class Ending : uint8_t { ClosingGuard, Direct };

struct Conversation {
  const ConversationStep* steps;
  int32_t stepCount;
  Ending ending;
};

// A conversation over a whole step table, so the count can never drift from the table.
template <size_t N>
constexpr Conversation Script(const ConversationStep (&steps)[N], Ending ending) {
  return {steps, static_cast<int32_t>(N), ending};
}

extern const Conversation kLongTime;
extern const Conversation kChat;
extern const Conversation kFlirt;
extern const Conversation kGoodbye;
extern const Conversation kEmpathy;
extern const Conversation kGreet;
extern const Conversation kSeduce;

// Speaks the conversation's lines in turn, waiting for each to finish, with prompts suppressed
// in every frame that passes. Returns when the last line has ended.
void PlayConversation(const Conversation& conversation, Ped target, Ped playerPed);

void SayLine(Ped speaker, const char* lineName, int32_t variation);
void ConversationFrameGuard();
// lineName only names the line in the log, should the wait last.
void WaitWhileSpeaking(Ped speaker, const char* lineName);
