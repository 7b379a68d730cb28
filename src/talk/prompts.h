#pragma once

#include "game/types.h"
#include "scene/scene_state.h"
#include "talk/conversation.h"

// One interaction prompt: where its handle lives, what it shows, the control that holds it and
// the conversation it plays.
struct InteractionPrompt {
  Prompt SceneState::*field;
  const char* label;
  const char* controlName;
  const Conversation* conversation;
};

constexpr int kInteractionPromptCount = 7;

// The seven prompts in the order they are created and their blocks run every tick.
extern const InteractionPrompt kInteractionPrompts[kInteractionPromptCount];

// Registers the row's prompt in the target's prompt group and returns its handle.
Prompt CreateInteractionPrompt(const InteractionPrompt& row, Entity target);

// Deletes every prompt whose stored handle the game still reports valid. The handles stay as
// they are: validity is always asked of the game, so a stale handle reads as no prompt.
void DeleteAllPrompts();
