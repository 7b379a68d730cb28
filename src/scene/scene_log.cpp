/*
 * Turns set-up results and lasting conditions into log lines, with the marks in SceneLog deciding
 * what is told again. NoteSetupAttempt has to run before LogSetupFailure or LogSetupDone, as both
 * print the attempt count and measure from the start time it keeps. Success clears the count and
 * the set-up's marks, so a later set-up reports afresh. LogPropsetNotLoaded and LogOutfitNotLoaded
 * keep no mark and pass a line on at each call.
 */
#include "scene/scene_log.h"

#include <cstdio>

#include "runtime/log.h"
#include "runtime/platform.h"
#include "scene/spawning.h"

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
constexpr char kModelNotLoaded[] = "%s was not spawned: model 0x%08X did not load within %u s";
constexpr char kCharacterMissing[] = "%s (ped %u) does not exist";
constexpr char kPropsetNotLoaded[] =
    "prop set %s of the %s did not load within a second; it is not placed";
constexpr char kHeartGone[] = "%s (ped %u) no longer exists; the %s's routines stop";
constexpr char kOutfitNotLoaded[] =
    "%s: outfit 0x%08X of %s (ped %u) did not load within %u s; the step is skipped";
// Objects have no name in a scene file: they are counted from 1 in the order written.
constexpr char kObjectMissing[] = "%s: object %d (model 0x%08X) is missing: %s";
constexpr char kObjectModelNotValid[] = "the model is not valid";
constexpr char kObjectModelNotLoaded[] = "the model did not load within %u s";
constexpr char kNoObjectMade[] =
    "the game made no object of it (CreateObject gave 0 or an object that does not exist; its "
    "pool of objects may be full)";

constexpr uint32_t kMsPerSecond = 1000;
constexpr uint32_t kMsPerTenth = 100;

// Differences modulo 2^32: the roll-over of the clock's low half changes nothing.
uint32_t MsSince(uint32_t startMs) { return TickCount32() - startMs; }

}  // namespace

void NoteSetupAttempt(SceneLog& log) {
  if (!LogIsOpen()) return;
  // Only the first counted attempt stamps the clock, so the times told later span all the retries
  // and their waits.
  if (log.setupAttempts == 0) log.setupStartMs = TickCount32();
  ++log.setupAttempts;
}

void LogSetupFailure(const SceneDefinition& scene, SceneLog& log, int32_t character, Ped handle,
                     MissingBecause why) {
  if (!LogIsOpen()) return;
  const CharacterDefinition& missing = scene.characters[character];
  // A long character name cannot overrun this: snprintf cuts the text at 159 characters and ends
  // it.
  char cause[160];
  // Each value of MissingBecause needs a case here, since cause starts uninitialised and is read
  // after the switch.
  switch (why) {
    case MissingBecause::kModelNotValid:
      std::snprintf(cause, sizeof cause, kModelNotValid, missing.name, missing.model);
      break;
    case MissingBecause::kNoPedMade:
      std::snprintf(cause, sizeof cause, kNoPedMade, missing.name, missing.model);
      break;
    case MissingBecause::kModelNotLoaded:
      std::snprintf(cause, sizeof cause, kModelNotLoaded, missing.name, missing.model,
                    kLoadGiveUpMs / kMsPerSecond);
      break;
    // kGone also arrives for a ped made in this very attempt that no longer exists at its end; the
    // handle is then not 0.
    case MissingBecause::kNoObjectMade:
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
    // Leaves before the time is stamped; a stamp at each silent attempt would keep pushing the
    // next telling away.
    return;
  }
  log.setupFailureTold = true;
  log.setupFailureToldMs = now;
}

void LogSetupDone(const SceneDefinition& scene, SceneLog& log) {
  if (!LogIsOpen()) return;
  const uint32_t ms = MsSince(log.setupStartMs);
  // Tenths are cut, not rounded: 12345 ms gives 12 and 345 / 100 = 3, told as 12.3 s.
  LogLine(kSetupDone, scene.name, ms / kMsPerSecond, ms % kMsPerSecond / kMsPerTenth,
          log.setupAttempts);
  // A set-up that has to run again later counts its attempts afresh.
  log.setupAttempts = 0;
  // With this down, setupFailureToldMs is not read until a new failure has stamped it, so it needs
  // no reset.
  log.setupFailureTold = false;
  log.objectsMissingTold = 0;
}

void LogPropsetNotLoaded(const SceneDefinition& scene, const char* propset) {
  LogLine(kPropsetNotLoaded, propset, scene.name);
}

void LogObjectMissing(const SceneDefinition& scene, SceneLog& log, int32_t object,
                      MissingBecause why) {
  const uint32_t bit = 1u << object;
  // The bit is set only while a log is open, so an object found missing before that can still be
  // told later.
  if (!LogIsOpen() || (log.objectsMissingTold & bit) != 0) return;
  log.objectsMissingTold |= bit;
  char cause[160];
  switch (why) {
    case MissingBecause::kModelNotValid:
      std::snprintf(cause, sizeof cause, "%s", kObjectModelNotValid);
      break;
    case MissingBecause::kModelNotLoaded:
      std::snprintf(cause, sizeof cause, kObjectModelNotLoaded, kLoadGiveUpMs / kMsPerSecond);
      break;
    case MissingBecause::kNoPedMade:
    case MissingBecause::kNoObjectMade:
    case MissingBecause::kGone:
      std::snprintf(cause, sizeof cause, "%s", kNoObjectMade);
      break;
  }
  LogLine(kObjectMissing, scene.name, object + 1, scene.objects[object].model, cause);
}

void LogOutfitNotLoaded(const SceneDefinition& scene, int32_t character, Ped ped, Hash outfit) {
  LogLine(kOutfitNotLoaded, scene.name, outfit, scene.characters[character].name, ped,
          kLoadGiveUpMs / kMsPerSecond);
}

// The mark comes down only when the heart is seen to exist again, so a second loss gets its own
// line.
void NoteHeartExists(const SceneDefinition& scene, SceneLog& log, Ped heart, bool exists) {
  if (exists) {
    log.heartGoneTold = false;
  } else if (!log.heartGoneTold) {
    LogLine(kHeartGone, scene.characters[scene.heart].name, heart, scene.name);
    log.heartGoneTold = true;
  }
}
