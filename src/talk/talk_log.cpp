/*
 * Writes the talk stage's log lines and does the timing they need. A caller starts a span, keeps
 * it, and hands it back to the speech watch or to the report of a played conversation, which
 * measure from its start.
 */
#include "talk/talk_log.h"

#include "runtime/log.h"
#include "runtime/platform.h"

namespace {

constexpr char kPromptsDeleted[] = "target %u is dead: %d prompts deleted";
constexpr char kConversationPlayed[] = "conversation \"%s\" played: %d lines in %u.%u s";
constexpr char kWaitingForSpeech[] = "still waiting after %u s for ped %u to finish line %s";

constexpr uint32_t kMsPerSecond = 1000;
constexpr uint32_t kMsPerTenth = 100;

// Differences modulo 2^32: the roll-over of the clock's low half changes nothing.
uint32_t MsSince(uint32_t startMs) { return TickCount32() - startMs; }

// The flag is tested first, so a span started with the log closed never gets as far as the clock.
bool LongWaitJustPassed(LoggedSpan& wait) {
  if (wait.longWaitTold || MsSince(wait.startMs) < kLongWaitMs) return false;
  wait.longWaitTold = true;
  return true;
}

}  // namespace

void LogPromptsDeletedOnDeadTarget(SceneLog& log, Entity target, int deleted) {
  // A target that had no prompts to delete is not remembered. Only the last one told is kept.
  if (deleted == 0 || target == log.deadTargetTold) return;
  LogLine(kPromptsDeleted, target, deleted);
  log.deadTargetTold = target;
}

LoggedSpan StartLoggedSpan() {
  if (!LogIsOpen()) return {0, true};
  return {TickCount32(), false};
}

void LogConversationPlayed(const char* label, int lines, const LoggedSpan& span) {
  if (!LogIsOpen()) return;
  const uint32_t ms = MsSince(span.startMs);
  // Tenths are cut, not rounded: 12380 ms gives 12 and 380 / 100 = 3, logged as 12.3 s.
  LogLine(kConversationPlayed, label, lines, ms / kMsPerSecond, ms % kMsPerSecond / kMsPerTenth);
}

void WatchSpeech(LoggedSpan& wait, Ped speaker, const char* lineName) {
  if (LongWaitJustPassed(wait))
    LogLine(kWaitingForSpeech, kLongWaitMs / kMsPerSecond, speaker, lineName);
}
