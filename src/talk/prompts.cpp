/*
 * Registers a hold prompt on an entity through the game's natives, and deletes or toggles the
 * prompts whose handles a scene stores. Both loops walk the first promptCount handles and ask the
 * game about each one before touching it, so no record of live prompts is kept here.
 */
#include "talk/prompts.h"

#include "game/natives.h"

Prompt CreateInteractionPrompt(const PromptDefinition& definition, Entity target) {
  int32_t group = PromptGetGroupIdForTargetEntity(target);
  Prompt prompt = PromptRegisterBegin();
  PromptSetGroup(prompt, group, 0);
  NativeF4A5C450(prompt, 0);
  VarString label = CreateVarString(kLiteralStringFlags, kLiteralString, definition.label);
  // A game that handed back no text would read the label through a null pointer.
  if (label.word != 0) PromptSetText(prompt, label);
  PromptSetControlAction(prompt, GetHashKey(definition.control));
  NativeCA24F528(prompt, 3);
  PromptSetHoldMode(prompt, static_cast<int32_t>(definition.holdMs));
  PromptSetEnabled(prompt, true);
  PromptSetVisible(prompt, 1);
  PromptRegisterEnd(prompt);
  return prompt;
}

int DeleteAllPrompts(const TalkDefinition& talk, const SceneState& state) {
  int deleted = 0;
  for (int32_t i = 0; i < talk.promptCount; ++i) {
    Prompt prompt = state.prompts[i];
    // A handle the game does not report valid is skipped and not counted, so the result can be
    // below promptCount, down to 0.
    if (!PromptIsValid(prompt)) continue;
    PromptDelete(prompt);
    ++deleted;
  }
  return deleted;
}

void SetValidPromptsEnabled(const TalkDefinition& talk, const SceneState& state, bool enabled) {
  for (int32_t i = 0; i < talk.promptCount; ++i) {
    if (PromptIsValid(state.prompts[i])) PromptSetEnabled(state.prompts[i], enabled);
  }
}
