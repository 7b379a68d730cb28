#pragma once

// The function the host runs on its script fiber. Never returns.
void ScriptMain();

// Deletes every prompt whose stored handle the game still reports valid. The handles stay as
// they are: validity is always asked of the game, so a stale handle reads as no prompt.
void DeleteAllPrompts();
