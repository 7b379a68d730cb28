#pragma once

#include "game/types.h"

// The last stage of every tick: while the player targets a living "cs_mrsadler" ped, keeps the
// seven hold prompts registered on it and plays the conversation of any prompt whose hold has
// completed; a dead or dying target deletes every prompt.
void RunInteractionStage();

// Registers one prompt in the target's prompt group and returns its handle.
Prompt CreateInteractionPrompt(const char* label, const char* controlName, Entity target);
