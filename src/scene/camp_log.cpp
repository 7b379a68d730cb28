#include "scene/camp_log.h"

#include <cstdio>

#include "runtime/log.h"
#include "runtime/platform.h"

CampLog gCampLog;

namespace {

// Every line the camp writes, in one place.
constexpr char kSetupFailed[] = "camp set-up failed (attempt %u): %s; trying again every frame";
constexpr char kSetupStillFailing[] = "camp set-up still failing after %u attempts in %u s: %s";
constexpr char kSetupDone[] = "camp set up in %u.%u s, at attempt %u";
constexpr char kModelNotValid[] = "%s was not spawned, model 0x%08X is not valid";
constexpr char kNoPedMade[] =
    "%s was not spawned: the game made no ped of the valid model 0x%08X (CreatePed gave 0; its "
    "pool of peds may be full)";
constexpr char kCharacterMissing[] = "%s (ped %u) does not exist";
constexpr char kPropsetNotLoaded[] = "prop set %s did not load within a second; it is not placed";
constexpr char kSadieGone[] = "Sadie (ped %u) no longer exists; the routines stop";
constexpr char kPromptsDeleted[] = "target %u is dead: %d prompts deleted";
constexpr char kEarlierPromptsDeleted[] =
    "the camp is turned off: %d prompts the earlier load of the plugin registered are deleted";
constexpr char kConversationPlayed[] = "conversation \"%s\" played: %d lines in %u.%u s";
constexpr char kWaitingForModel[] = "still waiting after %u s for model 0x%08X to load";
constexpr char kWaitingForOutfit[] = "still waiting after %u s for outfit 0x%08X of ped %u";
constexpr char kWaitingForSpeech[] = "still waiting after %u s for ped %u to finish line %s";

constexpr uint32_t kMsPerSecond = 1000;
constexpr uint32_t kMsPerTenth = 100;

// Differences modulo 2^32: the roll-over of the clock's low half changes nothing.
uint32_t MsSince(uint32_t startMs) { return TickCount32() - startMs; }

bool LongWaitJustPassed(LoggedSpan& wait) {
  if (wait.longWaitTold || MsSince(wait.startMs) < kLongWaitMs) return false;
  wait.longWaitTold = true;
  return true;
}

}  // namespace

void NoteSetupAttempt() {
  if (!LogIsOpen()) return;
  if (gCampLog.setupAttempts == 0) gCampLog.setupStartMs = TickCount32();
  ++gCampLog.setupAttempts;
}

void LogSetupFailure(const char* character, Ped handle, Hash model, MissingBecause why) {
  if (!LogIsOpen()) return;
  char cause[160];
  switch (why) {
    case MissingBecause::kModelNotValid:
      std::snprintf(cause, sizeof cause, kModelNotValid, character, model);
      break;
    case MissingBecause::kNoPedMade:
      std::snprintf(cause, sizeof cause, kNoPedMade, character, model);
      break;
    case MissingBecause::kGone:
      std::snprintf(cause, sizeof cause, kCharacterMissing, character, handle);
      break;
  }
  const uint32_t now = TickCount32();
  if (!gCampLog.setupFailureTold) {
    LogLine(kSetupFailed, gCampLog.setupAttempts, cause);
  } else if (now - gCampLog.setupFailureToldMs >= kRetoldAfterMs) {
    LogLine(kSetupStillFailing, gCampLog.setupAttempts,
            MsSince(gCampLog.setupStartMs) / kMsPerSecond, cause);
  } else {
    return;
  }
  gCampLog.setupFailureTold = true;
  gCampLog.setupFailureToldMs = now;
}

void LogSetupDone() {
  if (!LogIsOpen()) return;
  const uint32_t ms = MsSince(gCampLog.setupStartMs);
  LogLine(kSetupDone, ms / kMsPerSecond, ms % kMsPerSecond / kMsPerTenth, gCampLog.setupAttempts);
  // A set-up that has to run again later counts its attempts afresh.
  gCampLog.setupAttempts = 0;
  gCampLog.setupFailureTold = false;
}

void LogPropsetNotLoaded(const char* name) { LogLine(kPropsetNotLoaded, name); }

void NoteSadieExists(Ped sadie, bool exists) {
  if (exists) {
    gCampLog.sadieGoneTold = false;
  } else if (!gCampLog.sadieGoneTold) {
    LogLine(kSadieGone, sadie);
    gCampLog.sadieGoneTold = true;
  }
}

void LogPromptsDeletedOnDeadTarget(Entity target, int deleted) {
  if (deleted == 0 || target == gCampLog.deadTargetTold) return;
  LogLine(kPromptsDeleted, target, deleted);
  gCampLog.deadTargetTold = target;
}

void LogPromptsOfEarlierLoadDeleted(int deleted) { LogLine(kEarlierPromptsDeleted, deleted); }

LoggedSpan StartLoggedSpan() {
  if (!LogIsOpen()) return {0, true};
  return {TickCount32(), false};
}

void LogConversationPlayed(const char* label, int lines, const LoggedSpan& span) {
  if (!LogIsOpen()) return;
  const uint32_t ms = MsSince(span.startMs);
  LogLine(kConversationPlayed, label, lines, ms / kMsPerSecond, ms % kMsPerSecond / kMsPerTenth);
}

void WatchModelLoad(LoggedSpan& wait, Hash model) {
  if (LongWaitJustPassed(wait)) LogLine(kWaitingForModel, kLongWaitMs / kMsPerSecond, model);
}

void WatchOutfitLoad(LoggedSpan& wait, Ped ped, Hash outfit) {
  if (LongWaitJustPassed(wait)) LogLine(kWaitingForOutfit, kLongWaitMs / kMsPerSecond, outfit, ped);
}

void WatchSpeech(LoggedSpan& wait, Ped speaker, const char* lineName) {
  if (LongWaitJustPassed(wait))
    LogLine(kWaitingForSpeech, kLongWaitMs / kMsPerSecond, speaker, lineName);
}
