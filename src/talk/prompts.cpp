#include "talk/prompts.h"

#include "game/natives.h"

namespace {
constexpr int32_t kLiteralStringFlags = 10;
}  // namespace

const InteractionPrompt kInteractionPrompts[kInteractionPromptCount] = {
    {&SceneState::promptLongTime, kPromptLongTime, &kLongTime},
    {&SceneState::promptChat, kPromptChat, &kChat},
    {&SceneState::promptFlirt, kPromptFlirt, &kFlirt},
    {&SceneState::promptGoodbye, kPromptGoodbye, &kGoodbye},
    {&SceneState::promptEmpathy, kPromptEmpathy, &kEmpathy},
    {&SceneState::promptGreet, kPromptGreet, &kGreet},
    {&SceneState::promptSeduce, kPromptSeduce, &kSeduce},
};
static_assert(kInteractionPromptCount == kSettingsPromptCount,
              "every prompt has its row in the settings");

Prompt CreateInteractionPrompt(const InteractionPrompt& row, Entity target) {
  const PromptSettings& shown = gSettings.prompts[row.setting];
  int32_t group = PromptGetGroupIdForTargetEntity(target);
  Prompt prompt = PromptRegisterBegin();
  PromptSetGroup(prompt, group, 0);
  NativeF4A5C450(prompt, 0);
  VarString label = CreateVarString(kLiteralStringFlags, "LITERAL_STRING", shown.label);
  // A game that handed back no text would read the label through a null pointer.
  if (label.word != 0) PromptSetText(prompt, label);
  PromptSetControlAction(prompt, GetHashKey(shown.control));
  NativeCA24F528(prompt, 3);
  PromptSetHoldMode(prompt, gSettings.holdMs);
  PromptSetEnabled(prompt, true);
  PromptSetVisible(prompt, 1);
  PromptRegisterEnd(prompt);
  return prompt;
}

int DeleteAllPrompts() {
  int deleted = 0;
  for (const InteractionPrompt& row : kInteractionPrompts) {
    Prompt prompt = gScene.*row.field;
    if (!PromptIsValid(prompt)) continue;
    PromptDelete(prompt);
    ++deleted;
  }
  return deleted;
}
