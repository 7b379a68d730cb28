#include "talk/prompts.h"

#include "game/natives.h"

namespace {
constexpr int32_t kHoldMs = 700;
constexpr int32_t kLiteralStringFlags = 10;
}  // namespace

const InteractionPrompt kInteractionPrompts[kInteractionPromptCount] = {
    {&SceneState::promptLongTime, "Long time", "INPUT_CONTEXT_Y", &kLongTime},
    {&SceneState::promptChat, "Chat", "INPUT_CONTEXT_A", &kChat},
    {&SceneState::promptFlirt, "Flirt", "INPUT_LOOK_BEHIND", &kFlirt},
    {&SceneState::promptGoodbye, "Goodbye", "INPUT_SADDLE_TRANSFER", &kGoodbye},
    {&SceneState::promptEmpathy, "Empathy", "INPUT_INTERACT_HORSE_BRUSH", &kEmpathy},
    {&SceneState::promptGreet, "Greet", "INPUT_INTERACT_HORSE_FEED", &kGreet},
    {&SceneState::promptSeduce, "Seduce", "INPUT_FRONTEND_RIGHT_AXIS_Y", &kSeduce},
};

Prompt CreateInteractionPrompt(const InteractionPrompt& row, Entity target) {
  int32_t group = PromptGetGroupIdForTargetEntity(target);
  Prompt prompt = PromptRegisterBegin();
  PromptSetGroup(prompt, group, 0);
  NativeF4A5C450(prompt, 0);
  PromptSetText(prompt, CreateVarString(kLiteralStringFlags, "LITERAL_STRING", row.label));
  PromptSetControlAction(prompt, GetHashKey(row.controlName));
  NativeCA24F528(prompt, 3);
  PromptSetHoldMode(prompt, kHoldMs);
  PromptSetEnabled(prompt, true);
  PromptSetVisible(prompt, 1);
  PromptRegisterEnd(prompt);
  return prompt;
}

void DeleteAllPrompts() {
  for (const InteractionPrompt& row : kInteractionPrompts) {
    Prompt prompt = gScene.*row.field;
    if (PromptIsValid(prompt)) PromptDelete(prompt);
  }
}
