#pragma once

#include "game/types.h"
#include "runtime/settings.h"
#include "scene/scene_state.h"
#include "talk/conversation.h"

// One interaction prompt: where its handle lives, its row in the settings (what it shows and
// the control that holds it, which players may change) and the conversation it plays.
struct InteractionPrompt {
  Prompt SceneState::*field;
  SettingsPrompt setting;
  const Conversation* conversation;
};

constexpr int kInteractionPromptCount = 7;

// The seven prompts in the order they are created and their blocks run every tick.
extern const InteractionPrompt kInteractionPrompts[kInteractionPromptCount];

// Registers the row's prompt in the target's prompt group, with the label, control and hold
// time of the settings, and returns its handle.
Prompt CreateInteractionPrompt(const InteractionPrompt& row, Entity target);

// Deletes every prompt whose stored handle the game still reports valid. The handles stay as
// they are: validity is always asked of the game, so a stale handle reads as no prompt.
// Returns how many were deleted.
int DeleteAllPrompts();
