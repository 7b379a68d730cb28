#include "talk/interaction.h"

#include "game/natives.h"
#include "runtime/settings.h"
#include "scene/camp_log.h"
#include "scene/scene_state.h"
#include "talk/conversation.h"
#include "talk/prompts.h"

namespace {

// What the head of the stage read; every block and every conversation of the tick uses these,
// even after a conversation during which the player looked elsewhere.
struct TickTarget {
  Entity target;
  Ped playerPed;
  Hash model;
};

// Where the game writes the target: a game may write a whole 8-byte word through the pointer,
// so the entity gets a zeroed, aligned word of its own, of which it is the low half, and the
// stage's other values cannot be overwritten.
struct alignas(8) TargetSlot {
  Entity entity;
  uint32_t upperHalf;
};
static_assert(sizeof(TargetSlot) == 8);

Entity ReadPlayerTarget(Player player) {
  TargetSlot slot{};
  GetPlayerTargetEntity(player, &slot.entity);
  return slot.entity;
}

void RunPromptBlock(const InteractionPrompt& row, const TickTarget& tick) {
  if (tick.model != GetHashKey("cs_mrsadler")) return;
  Prompt& prompt = gScene.*row.field;
  // A stored handle may be stale after a deletion; only the game knows whether it is live.
  if (!PromptIsValid(prompt)) prompt = CreateInteractionPrompt(row, tick.target);
  if (!PromptIsValid(prompt)) return;
  if (!PromptHasHoldModeCompleted(prompt)) return;
  PromptSetEnabled(prompt, false);
  const LoggedSpan played = StartLoggedSpan();
  PlayConversation(*row.conversation, tick.target, tick.playerPed);
  LogConversationPlayed(gSettings.prompts[row.setting].label, row.conversation->stepCount, played);
  PromptSetEnabled(prompt, true);
}

}  // namespace

void RunInteractionStage() {
  Player player = PlayerId();
  TickTarget tick{};
  tick.playerPed = PlayerPedId();
  if (!IsPlayerTargetingAnything(player)) return;
  tick.target = ReadPlayerTarget(player);
  tick.model = GetEntityModel(tick.target);
  // Before any model test: a dead target of any model clears the prompts.
  if (IsEntityDead(tick.target) || IsPedDeadOrDying(tick.target, 1)) {
    LogPromptsDeletedOnDeadTarget(tick.target, DeleteAllPrompts());
    return;
  }
  for (const InteractionPrompt& row : kInteractionPrompts) RunPromptBlock(row, tick);
}
