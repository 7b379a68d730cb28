#pragma once

// What a scene says: its talker, the hold prompts shown on it and the conversation each plays.
// Read from the scene's file into fixed storage at the script's start, beside the scene's
// SceneDefinition; every text points into the scene's own text store.

#include <cstddef>
#include <cstdint>

#include "game/types.h"
#include "runtime/hold_time.h"
#include "scene/scene_definition.h"

constexpr int kMaxConversations = 8;
constexpr int kMaxConversationLines = 32;
constexpr size_t kMaxPromptLabelBytes = 127;

enum class Speaker : uint8_t { Target, PlayerPed };

// One line of a conversation. A fixed variation is spoken as it stands; a random one is drawn
// from lo..hi, both included, each time the line is played.
struct ConversationLine {
  Speaker speaker;
  const char* lineName;
  bool random;
  int32_t lo;
  int32_t hi;
};

// How a conversation ends after its last line: with one more frame guard, or directly.
enum class Ending : uint8_t { ClosingGuard, Direct };

struct ConversationDefinition {
  const char* id;  // the scene file's name for it
  ConversationLine lines[kMaxConversationLines];
  int32_t lineCount;
  Ending ending;
};

struct PromptDefinition {
  const char* label;    // UTF-8, shown as written
  const char* control;  // "INPUT_..." as the game spells it
  uint32_t holdMs;
  int32_t conversation;  // index into the scene's conversations
};

// Whom the prompts appear on: any living ped of a model (asked of the game by name in every
// block, as the camp always has), or only the scene's own character.
enum class TalkerKind : uint8_t { None, ByModel, OwnCharacter };

struct TalkDefinition {
  TalkerKind talker;
  const char* talkerModel;                // ByModel: the model's name; nullptr when given as a hash
  Hash talkerModelHash;                   // ByModel given as a hash, compared as it is
  int32_t talkerCharacter;                // OwnCharacter: index into the scene's characters
  PromptDefinition prompts[kMaxPrompts];  // created and run in this order
  int32_t promptCount;
  ConversationDefinition conversations[kMaxConversations];
  int32_t conversationCount;
};
