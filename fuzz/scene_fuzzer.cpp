// libFuzzer: the scene reader over any bytes, as a modder's file may hold anything. Traps unless
// a refused file left the caller's scene byte for byte as it was and said why, and an accepted
// one is a scene the stages can play: every count within its limit, every index naming
// something that is there, every text inside the scene's own store, terminated and well-formed.
// The checks here are written apart from the reader's own. The reader runs on a thread with a
// stack as small as the host's script fiber may give it, so a file that recurses too deep
// crashes here as it would in the game; libFuzzer's own thread has megabytes.

#include <pthread.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "scene_file/scene_file.h"
#include "well_formed_utf8.h"

namespace {

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

void RequireCount(int32_t count, int limit) { Require(count >= 0 && count <= limit); }

// Inside the store, zero-terminated there, non-empty and well-formed.
void RequireText(const SceneFile& file, const char* text) {
  Require(text != nullptr);
  const char* begin = file.texts.bytes;
  const char* end = begin + file.texts.used;
  Require(file.texts.used <= sizeof file.texts.bytes);
  Require(text >= begin && text < end);
  const void* zero = std::memchr(text, 0, static_cast<size_t>(end - text));
  Require(zero != nullptr);
  const size_t size = static_cast<size_t>(static_cast<const char*>(zero) - text);
  Require(size >= 1);
  Require(IsUtf8(reinterpret_cast<const unsigned char*>(text), size));
}

void RequireAction(const SceneFile& file, const SceneAction& action, bool named) {
  Require(static_cast<uint8_t>(action.kind) <= static_cast<uint8_t>(ActionKind::Variation));
  if (named) Require(action.character >= -1 && action.character < file.scene.characterCount);
  if (action.kind == ActionKind::TaskScenario || action.kind == ActionKind::PromptName)
    RequireText(file, action.text);
}

void RequireSoundScene(const SceneFile& file) {
  const SceneDefinition& scene = file.scene;
  Require(std::memchr(scene.name, 0, sizeof scene.name) != nullptr && scene.name[0] != '\0');
  RequireCount(scene.requestedLayerCount, kMaxMapLayers);
  RequireCount(scene.removedLayerCount, kMaxMapLayers);
  RequireCount(scene.characterCount, kMaxCharacters);
  Require(scene.characterCount >= 1);
  Require(scene.heart >= 0 && scene.heart < scene.characterCount);
  for (int i = 0; i < scene.characterCount; ++i) {
    const CharacterDefinition& character = scene.characters[i];
    RequireText(file, character.id);
    RequireText(file, character.name);
    RequireText(file, character.relationship);
    if (character.modelName) RequireText(file, character.modelName);
    RequireCount(character.onSpawnCount, kMaxSpawnSteps);
    for (int k = 0; k < character.onSpawnCount; ++k)
      RequireAction(file, character.onSpawn[k], false);
  }
  RequireCount(scene.objectCount, kMaxObjects);
  RequireCount(scene.propsetCount, kMaxPropsets);
  for (int i = 0; i < scene.propsetCount; ++i) RequireText(file, scene.propsets[i].name);
  RequireCount(scene.setupCount, kMaxSetupSteps);
  for (int i = 0; i < scene.setupCount; ++i) {
    const SceneAction& step = scene.setup[i];
    RequireAction(file, step, true);
    Require((step.kind == ActionKind::Wait) == (step.character == -1));
  }
  RequireCount(scene.routineCount, kMaxCharacters);
  for (int i = 0; i < scene.routineCount; ++i) {
    const RoutineDefinition& routine = scene.routines[i];
    Require(routine.character >= 0 && routine.character < scene.characterCount);
    Require(routine.stateCount >= 1 && routine.stateCount <= kMaxRoutineStates);
    for (int s = 0; s < routine.stateCount; ++s) {
      const RoutineState& state = routine.states[s];
      Require(state.next >= 0 && state.next < routine.stateCount);
      RequireCount(state.actionCount, kMaxActionsPerState);
      for (int a = 0; a < state.actionCount; ++a) {
        RequireAction(file, state.actions[a], false);
        Require(static_cast<uint8_t>(state.actions[a].kind) <=
                static_cast<uint8_t>(ActionKind::Wander));
      }
    }
  }
  const TalkDefinition& talk = file.talk;
  if (talk.talker == TalkerKind::ByModel && talk.talkerModel) RequireText(file, talk.talkerModel);
  if (talk.talker == TalkerKind::OwnCharacter)
    Require(talk.talkerCharacter >= 0 && talk.talkerCharacter < scene.characterCount);
  RequireCount(talk.conversationCount, kMaxConversations);
  for (int i = 0; i < talk.conversationCount; ++i) {
    const ConversationDefinition& conversation = talk.conversations[i];
    RequireText(file, conversation.id);
    Require(conversation.lineCount >= 1 && conversation.lineCount <= kMaxConversationLines);
    for (int l = 0; l < conversation.lineCount; ++l) {
      const ConversationLine& line = conversation.lines[l];
      RequireText(file, line.lineName);
      Require(line.lo >= 1 && line.lo <= line.hi && (line.random || line.lo == line.hi));
    }
  }
  RequireCount(talk.promptCount, kMaxPrompts);
  if (talk.promptCount > 0) Require(talk.talker != TalkerKind::None);
  for (int i = 0; i < talk.promptCount; ++i) {
    const PromptDefinition& prompt = talk.prompts[i];
    RequireText(file, prompt.label);
    RequireText(file, prompt.control);
    Require(prompt.holdMs >= kMinHoldMs && prompt.holdMs <= kMaxHoldMs);
    Require(prompt.conversation >= 0 && prompt.conversation < talk.conversationCount);
  }
}

void RequireMessages(const SceneMessages& messages) {
  Require(messages.count >= 1 && messages.count <= kMaxShownSceneErrors + 1);
  for (int i = 0; i < messages.count; ++i) {
    const char* line = messages.lines[i];
    const void* zero = std::memchr(line, 0, sizeof messages.lines[i]);
    Require(zero != nullptr);
    const size_t size = static_cast<size_t>(static_cast<const char*>(zero) - line);
    Require(size > 0 && std::strncmp(line, "fuzzed.toml", 11) == 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(line);
    Require(IsUtf8(bytes, size));
    for (size_t k = 0; k < size; ++k) Require(bytes[k] >= 0x20 && bytes[k] != 0x7F);
  }
}

struct Reading {
  const uint8_t* data;
  size_t size;
  SceneFile* out;
  SceneMessages* messages;
  bool accepted;
};

void* Read(void* context) {
  Reading& reading = *static_cast<Reading*>(context);
  reading.accepted = ReadSceneFile(reinterpret_cast<const char*>(reading.data), reading.size,
                                   "fuzzed.toml", *reading.out, *reading.messages);
  return nullptr;
}

// What the plugin's own tests read the deepest files on; under the sanitizers too, where every
// frame is larger, the reader stays within it.
constexpr size_t kReaderStackBytes = 256 * 1024;

bool ReadOnSmallStack(const uint8_t* data, size_t size, SceneFile& out, SceneMessages& messages) {
  Reading reading{data, size, &out, &messages, false};
  pthread_attr_t attributes;
  Require(pthread_attr_init(&attributes) == 0);
  Require(pthread_attr_setstacksize(&attributes, kReaderStackBytes) == 0);
  pthread_t thread;
  Require(pthread_create(&thread, &attributes, Read, &reading) == 0);
  Require(pthread_join(thread, nullptr) == 0);
  pthread_attr_destroy(&attributes);
  return reading.accepted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A scene the caller already holds: a refused file must leave every byte of it.
  static const std::unique_ptr<SceneFile> kHeld = [] {
    auto held = std::make_unique<SceneFile>();
    SceneMessages messages{};
    Require(ReadSceneFile(BuiltInSceneText(), BuiltInSceneSize(), kBuiltInSceneFileName, *held,
                          messages));
    return held;
  }();
  static std::unique_ptr<SceneFile> out = std::make_unique<SceneFile>();
  std::memcpy(static_cast<void*>(out.get()), kHeld.get(), sizeof(SceneFile));

  SceneMessages messages{};
  const bool accepted = ReadOnSmallStack(data, size, *out, messages);
  if (!accepted) {
    // The held copy's texts point into kHeld's store, so the two compare byte for byte.
    Require(std::memcmp(out.get(), kHeld.get(), sizeof(SceneFile)) == 0);
    RequireMessages(messages);
    return 0;
  }
  Require(messages.count == 0);
  Require(size <= kMaxSceneFileBytes);
  RequireSoundScene(*out);
  SceneMessages clash{};
  Require(!AcceptSceneName(out.get(), 1, *out, clash) && clash.count == 1);
  return 0;
}
