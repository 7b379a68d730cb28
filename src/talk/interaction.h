#pragma once

// The last stage of every tick: while the player targets a living "cs_mrsadler" ped, keeps the
// seven hold prompts registered on it and plays the conversation of any prompt whose hold has
// completed; a dead or dying target deletes every prompt.
void RunInteractionStage();
