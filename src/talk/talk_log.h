#pragma once

// What the prompts and conversations tell the log: prompts cleared on a dead target, each
// conversation played, and a speech poll that waits far longer than a line should take. Nothing
// here calls the game; while no log is open nothing here even reads the clock.

#include <cstdint>

#include "game/types.h"
#include "scene/scene_state.h"

// A speech poll that has waited this long for the game is worth a line.
constexpr uint32_t kLongWaitMs = 10000;

// Told once per dead target, so a corpse the player keeps aiming at is not told every tick.
void LogPromptsDeletedOnDeadTarget(SceneLog& log, Entity target, int deleted);

// --- Durations, read only for the log ---
struct LoggedSpan {
  uint32_t startMs;
  bool longWaitTold;  // also set when no log is open: then there is nothing to tell
};

LoggedSpan StartLoggedSpan();
void LogConversationPlayed(const char* label, int lines, const LoggedSpan& span);

// Asked once per poll; tells once, after kLongWaitMs, what the poll waits for.
void WatchSpeech(LoggedSpan& wait, Ped speaker, const char* lineName);
