#pragma once

// What the camp tells its log, in a modder's terms: why the set-up does not get done, when it
// did, a prop set that never came, Sadie gone, prompts cleared on a dead target, each
// conversation, and a poll that waits far longer than a load should take. A condition that
// lasts is told once (or, for the set-up, once per kRetoldAfterMs), not every tick. Nothing here
// calls the game; while no log is open nothing here even reads the clock.

#include <cstdint>

#include "game/types.h"

// A poll that has waited this long for the game is worth a line; so is a failing set-up, again
// after this long.
constexpr uint32_t kLongWaitMs = 10000;
constexpr uint32_t kRetoldAfterMs = 10000;

// What the log has already told, so a lasting condition is not told every tick.
struct CampLog {
  uint32_t setupAttempts;  // of the set-up under way; 0 once it has succeeded
  uint32_t setupStartMs;
  uint32_t setupFailureToldMs;
  bool setupFailureTold;
  bool sadieGoneTold;
  Entity deadTargetTold;
};

extern CampLog gCampLog;

// --- The set-up ---
void NoteSetupAttempt();
// Why a character of the set-up is not in the world. The game answers CreatePed with 0 both
// for a model it does not know and for one it cannot make a ped of now (a full ped pool); a
// player fixes the one with another game version or mod, and waits out the other.
enum class MissingBecause : uint8_t {
  kGone,           // the game made it and has lost it since
  kModelNotValid,  // IsModelValid said no: nothing was requested or created
  kNoPedMade,      // the model is valid and loaded, yet CreatePed gave 0
};
// The attempt ended without the character named: its handle (0 when none was made) and why.
void LogSetupFailure(const char* character, Ped handle, Hash model, MissingBecause why);
void LogSetupDone();

void LogPropsetNotLoaded(const char* name);

// Told when Sadie goes from existing to not existing.
void NoteSadieExists(Ped sadie, bool exists);

void LogPromptsDeletedOnDeadTarget(Entity target, int deleted);
// The camp is turned off in a load that took the camp of the earlier one: its prompts are gone.
void LogPromptsOfEarlierLoadDeleted(int deleted);

// --- Durations, read only for the log ---
struct LoggedSpan {
  uint32_t startMs;
  bool longWaitTold;  // also set when no log is open: then there is nothing to tell
};

LoggedSpan StartLoggedSpan();
void LogConversationPlayed(const char* label, int lines, const LoggedSpan& span);

// Each is asked once per poll and tells once, after kLongWaitMs, what the poll waits for.
void WatchModelLoad(LoggedSpan& wait, Hash model);
void WatchOutfitLoad(LoggedSpan& wait, Ped ped, Hash outfit);
void WatchSpeech(LoggedSpan& wait, Ped speaker, const char* lineName);
