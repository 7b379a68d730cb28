#pragma once

// What the followed scenes folder tells the player on screen: the first error of a saved file
// that is not played, or that a mended file plays again. Shown for kNoticeMs with the game's own
// text natives, drawn in every frame while shown; a newer notice replaces the one shown.

#include <cstdint>

constexpr uint32_t kNoticeMs = 5000;

// Shows text from now on; it is copied, cut to fit.
void ShowNotice(const char* text, uint32_t nowMs);

// Draws the notice shown, if any, for this frame: nothing is asked of the game when none is.
void DrawNoticeThisFrame(uint32_t nowMs);
