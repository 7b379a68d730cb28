#include "talk/interaction.h"

#include "game/natives.h"
#include "runtime/script_main.h"
#include "scene/scene_state.h"
#include "talk/conversation.h"

namespace {

struct InteractionPrompt {
  const char* label;
  const char* controlName;
  Prompt SceneState::*field;
  const Conversation* conversation;
};

// The blocks run in this order every tick.
constexpr InteractionPrompt kPrompts[] = {
    {"Long time", "INPUT_CONTEXT_Y", &SceneState::promptLongTime, &kLongTime},
    {"Chat", "INPUT_CONTEXT_A", &SceneState::promptChat, &kChat},
    {"Flirt", "INPUT_LOOK_BEHIND", &SceneState::promptFlirt, &kFlirt},
    {"Goodbye", "INPUT_SADDLE_TRANSFER", &SceneState::promptGoodbye, &kGoodbye},
    {"Empathy", "INPUT_INTERACT_HORSE_BRUSH", &SceneState::promptEmpathy, &kEmpathy},
    {"Greet", "INPUT_INTERACT_HORSE_FEED", &SceneState::promptGreet, &kGreet},
    {"Seduce", "INPUT_FRONTEND_RIGHT_AXIS_Y", &SceneState::promptSeduce, &kSeduce},
};

constexpr int32_t kHoldMs = 700;
constexpr int32_t kLiteralStringFlags = 10;

// What the head of the stage read; every block and every conversation of the tick uses these,
// even after a conversation during which the player looked elsewhere.
struct TickTarget {
  Entity target;
  Ped playerPed;
  Hash model;
};

void RunPromptBlock(const InteractionPrompt& row, const TickTarget& tick) {
  if (tick.model != GetHashKey("cs_mrsadler")) return;
  Prompt& prompt = gScene.*row.field;
  // A stored handle may be stale after a deletion; only the game knows whether it is live.
  if (!PromptIsValid(prompt))
    prompt = CreateInteractionPrompt(row.label, row.controlName, tick.target);
  if (!PromptIsValid(prompt)) return;
  if (!PromptHasHoldModeCompleted(prompt)) return;
  PromptSetEnabled(prompt, false);
  PlayConversation(*row.conversation, tick.target, tick.playerPed);
  PromptSetEnabled(prompt, true);
}

}  // namespace

Prompt CreateInteractionPrompt(const char* label, const char* controlName, Entity target) {
  int32_t group = PromptGetGroupIdForTargetEntity(target);
  Prompt prompt = PromptRegisterBegin();
  PromptSetGroup(prompt, group, 0);
  NativeF4A5C450(prompt, 0);
  PromptSetText(prompt, CreateVarString(kLiteralStringFlags, "LITERAL_STRING", label));
  PromptSetControlAction(prompt, GetHashKey(controlName));
  NativeCA24F528(prompt, 3);
  PromptSetHoldMode(prompt, kHoldMs);
  PromptSetEnabled(prompt, true);
  PromptSetVisible(prompt, 1);
  PromptRegisterEnd(prompt);
  return prompt;
}

void RunInteractionStage() {
  Player player = PlayerId();
  TickTarget tick{};
  tick.playerPed = PlayerPedId();
  if (!IsPlayerTargetingAnything(player)) return;
  GetPlayerTargetEntity(player, &tick.target);
  tick.model = GetEntityModel(tick.target);
  // Before any model test: a dead target of any model clears the prompts.
  if (IsEntityDead(tick.target) || IsPedDeadOrDying(tick.target, 1)) {
    DeleteAllPrompts();
    return;
  }
  for (const InteractionPrompt& row : kPrompts) RunPromptBlock(row, tick);
}
