#include "talk/interaction.h"

#include "game/natives.h"
#include "runtime/scene_wait.h"
#include "talk/conversation.h"
#include "talk/prompts.h"
#include "talk/talk_log.h"

namespace {

// What the head of the stage read; every block and every conversation of the tick uses these,
// even after a conversation during which the player looked elsewhere.
struct TickTarget {
  Entity target;
  Ped playerPed;
  Hash model;
};

// The target goes into a slot of its own, so the stage's other values cannot be overwritten.
Entity ReadPlayerTarget(Player player) {
  HandleSlot slot{};
  GetPlayerTargetEntity(player, &slot.handle);
  return slot.handle;
}

// Whether the target is one the scene talks through. A talker by model is asked of the game by
// name in every block, so the hash is the game's own; a file that gave the hash itself is taken
// at its word. The scene's own character is known by its handle and its model together: the
// game hands a number out again once the character is gone, and the stranger who gets it is not
// the scene's to talk through.
bool IsTalker(const SceneDefinition& scene, const TalkDefinition& talk, const SceneState& state,
              const TickTarget& tick) {
  switch (talk.talker) {
    case TalkerKind::ByModel:
      return tick.model == (talk.talkerModel ? GetHashKey(talk.talkerModel) : talk.talkerModelHash);
    case TalkerKind::OwnCharacter:
      return tick.target != 0 && tick.target == state.characters[talk.talkerCharacter] &&
             tick.model == scene.characters[talk.talkerCharacter].model;
    case TalkerKind::None:
      break;
  }
  return false;
}

// Beside other scenes a conversation keeps every prompt of its own scene from answering, since
// ConversationFrameGuard then leaves the game's prompts alone so that other scenes' prompts
// answer; sharing the script's context, it disables the prompt played, and the guard the rest.
void QuietPromptsForConversation(const TalkDefinition& talk, const SceneState& state, Prompt played,
                                 bool apart, bool enabled) {
  if (apart) {
    SetValidPromptsEnabled(talk, state, enabled);
  } else {
    PromptSetEnabled(played, enabled);
  }
}

void RunPromptBlock(const SceneDefinition& scene, const TalkDefinition& talk, SceneState& state,
                    int32_t index, const TickTarget& tick) {
  if (!IsTalker(scene, talk, state, tick)) return;
  const PromptDefinition& row = talk.prompts[index];
  Prompt& prompt = state.prompts[index];
  // A stored handle may be stale after a deletion; only the game knows whether it is live.
  if (!PromptIsValid(prompt)) prompt = CreateInteractionPrompt(row, tick.target);
  if (!PromptIsValid(prompt)) return;
  if (!PromptHasHoldModeCompleted(prompt)) return;
  const bool apart = SceneRunsApart();
  QuietPromptsForConversation(talk, state, prompt, apart, /*enabled=*/false);
  const ConversationDefinition& conversation = talk.conversations[row.conversation];
  const LoggedSpan played = StartLoggedSpan();
  PlayConversation(conversation, tick.target, tick.playerPed);
  LogConversationPlayed(row.label, conversation.lineCount, played);
  QuietPromptsForConversation(talk, state, prompt, apart, /*enabled=*/true);
}

}  // namespace

void RunInteractionStage(const SceneDefinition& scene, const TalkDefinition& talk,
                         SceneState& state) {
  Player player = PlayerId();
  TickTarget tick{};
  tick.playerPed = PlayerPedId();
  if (!IsPlayerTargetingAnything(player)) return;
  tick.target = ReadPlayerTarget(player);
  tick.model = GetEntityModel(tick.target);
  // Before any model test: a dead target of any model clears the prompts.
  if (IsEntityDead(tick.target) || IsPedDeadOrDying(tick.target, 1)) {
    LogPromptsDeletedOnDeadTarget(state.log, tick.target, DeleteAllPrompts(talk, state));
    return;
  }
  for (int32_t i = 0; i < talk.promptCount; ++i) RunPromptBlock(scene, talk, state, i, tick);
}
