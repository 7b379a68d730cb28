#pragma once

#include "game/types.h"
#include "scene/scene_state.h"
#include "talk/talk_definition.h"

// Registers the prompt in the target's prompt group, with its label, control and hold time, and
// returns its handle.
Prompt CreateInteractionPrompt(const PromptDefinition& definition, Entity target);

// Deletes every prompt of the scene whose stored handle the game still reports valid. The
// handles stay as they are: validity is always asked of the game, so a stale handle reads as no
// prompt. Returns how many were deleted.
int DeleteAllPrompts(const TalkDefinition& talk, const SceneState& state);

// Enables or disables every prompt of the scene whose stored handle the game reports valid.
void SetValidPromptsEnabled(const TalkDefinition& talk, const SceneState& state, bool enabled);
