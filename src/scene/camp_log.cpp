/*
 * Turns what a scene's set-up, prompts, conversations and polls report into log lines, holding
 * back repeats of a condition that lasts. The memory of what was told lives with the caller, in a
 * SceneLog for each scene's conditions and a LoggedSpan for each wait or conversation. An attempt
 * has to be noted before its failure or success is logged, since both read the count and start
 * time kept there. Success clears that count, so a later set-up is timed from its own first
 * attempt.
 */
#include "scene/camp_log.h"

#include <cstdio>

#include "runtime/log.h"
#include "runtime/platform.h"

namespace {

// Every line a scene writes, in one place; a leading %s is the scene's name, and a line that
// begins with something else names the scene later on, as several scenes share the log.
constexpr char kSetupFailed[] = "%s set-up failed (attempt %u): %s; trying again every frame";
constexpr char kSetupStillFailing[] = "%s set-up still failing after %u attempts in %u s: %s";
constexpr char kSetupDone[] = "%s set up in %u.%u s, at attempt %u";
constexpr char kModelNotValid[] = "%s was not spawned, model 0x%08X is not valid";
constexpr char kNoPedMade[] =
    "%s was not spawned: the game made no ped of the valid model 0x%08X (CreatePed gave 0; its "
    "pool of peds may be full)";
constexpr char kCharacterMissing[] = "%s (ped %u) does not exist";
constexpr char kPropsetNotLoaded[] =
    "prop set %s of the %s did not load within a second; it is not placed";
constexpr char kHeartGone[] = "%s (ped %u) no longer exists; the %s's routines stop";
constexpr char kPromptsDeleted[] = "target %u is dead: %d prompts deleted";
constexpr char kConversationPlayed[] = "conversation \"%s\" played: %d lines in %u.%u s";
constexpr char kWaitingForModel[] = "still waiting after %u s for model 0x%08X to load";
constexpr char kWaitingForOutfit[] = "still waiting after %u s for outfit 0x%08X of ped %u";
constexpr char kWaitingForSpeech[] = "still waiting after %u s for ped %u to finish line %s";

constexpr uint32_t kMsPerSecond = 1000;
constexpr uint32_t kMsPerTenth = 100;

// Differences modulo 2^32: the roll-over of the clock's low half changes nothing.
uint32_t MsSince(uint32_t startMs) { return TickCount32() - startMs; }

// True once per span, at the first poll where the wait has reached kLongWaitMs. The flag is tested
// before the clock, so a span already told, or started with no log open, costs no clock reading.
bool LongWaitJustPassed(LoggedSpan& wait) {
  if (wait.longWaitTold || MsSince(wait.startMs) < kLongWaitMs) return false;
  wait.longWaitTold = true;
  return true;
}

}  // namespace

// Only the first attempt stamps the start; retries keep it, so the times logged later cover the
// whole set-up.
void NoteSetupAttempt(SceneLog& log) {
  if (!LogIsOpen()) return;
  if (log.setupAttempts == 0) log.setupStartMs = TickCount32();
  ++log.setupAttempts;
}

void LogSetupFailure(const SceneDefinition& scene, SceneLog& log, int32_t character, Ped handle,
                     MissingBecause why) {
  if (!LogIsOpen()) return;
  const CharacterDefinition& missing = scene.characters[character];
  // snprintf cuts a cause that would not fit, so a long character name cannot overrun the buffer.
  char cause[160];
  switch (why) {
    case MissingBecause::kModelNotValid:
      std::snprintf(cause, sizeof cause, kModelNotValid, missing.name, missing.model);
      break;
    case MissingBecause::kNoPedMade:
      std::snprintf(cause, sizeof cause, kNoPedMade, missing.name, missing.model);
      break;
    case MissingBecause::kGone:
      std::snprintf(cause, sizeof cause, kCharacterMissing, missing.name, handle);
      break;
  }
  const uint32_t now = TickCount32();
  if (!log.setupFailureTold) {
    LogLine(kSetupFailed, scene.name, log.setupAttempts, cause);
  } else if (now - log.setupFailureToldMs >= kRetoldAfterMs) {
    LogLine(kSetupStillFailing, scene.name, log.setupAttempts,
            MsSince(log.setupStartMs) / kMsPerSecond, cause);
  } else {
    // Returning here leaves the time of the last told line alone; moving it at every failed
    // attempt would keep the interval from ever running out.
    return;
  }
  log.setupFailureTold = true;
  log.setupFailureToldMs = now;
}

void LogSetupDone(const SceneDefinition& scene, SceneLog& log) {
  if (!LogIsOpen()) return;
  const uint32_t ms = MsSince(log.setupStartMs);
  // The remainder gives the tenths, cut rather than rounded: 12345 ms is logged as 12.3 s.
  LogLine(kSetupDone, scene.name, ms / kMsPerSecond, ms % kMsPerSecond / kMsPerTenth,
          log.setupAttempts);
  // A set-up that has to run again later counts its attempts afresh.
  log.setupAttempts = 0;
  // Lets the first failure of a later set-up be told at once, without waiting out the interval.
  log.setupFailureTold = false;
}

void LogPropsetNotLoaded(const SceneDefinition& scene, const char* propset) {
  LogLine(kPropsetNotLoaded, propset, scene.name);
}

void NoteHeartExists(const SceneDefinition& scene, SceneLog& log, Ped heart, bool exists) {
  if (exists) {
    // Seeing the heart alive re-arms the line, so a second loss is told too.
    log.heartGoneTold = false;
  } else if (!log.heartGoneTold) {
    LogLine(kHeartGone, scene.characters[scene.heart].name, heart, scene.name);
    log.heartGoneTold = true;
  }
}

void LogPromptsDeletedOnDeadTarget(SceneLog& log, Entity target, int deleted) {
  // Only the latest target told is remembered: deletions on A, A, B, A give three lines.
  if (deleted == 0 || target == log.deadTargetTold) return;
  LogLine(kPromptsDeleted, target, deleted);
  log.deadTargetTold = target;
}

LoggedSpan StartLoggedSpan() {
  // With no log open the span counts as already told, so its watcher stays silent even if a log
  // opens during the wait.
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
