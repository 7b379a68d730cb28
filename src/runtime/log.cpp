#include "runtime/log.h"

#include <cstdarg>
#include <cstdio>

namespace {

struct LogState {
  FileHandle file;
  bool open;
  bool startedThisLoad;  // the file was emptied once in this load; later opens append
  bool full;             // the cap was reached in this load: nothing more is written
  size_t bytesWritten;   // in this load
  uint32_t previousLogError;
};

LogState gLog;

constexpr char kLineEnd[] = "\r\n";
constexpr char kCutMark[] = "...";
// Room kept below the cap for the line that says the cap was reached.
constexpr size_t kFinalLineRoom = 256;

void Stop() {
  CloseFile(gLog.file);
  gLog.open = false;
}

// A failed write closes the log; the next start of the script may open it again.
void Write(const char* bytes, size_t size) {
  if (!AppendToFile(gLog.file, bytes, size)) {
    Stop();
    return;
  }
  gLog.bytesWritten += size;
}

size_t TimeStamp(char* out, size_t capacity) {
  const WallClockTime now = LocalWallClock();
  const int size =
      std::snprintf(out, capacity, "%04u-%02u-%02u %02u:%02u:%02u.%03u ", unsigned{now.year},
                    unsigned{now.month}, unsigned{now.day}, unsigned{now.hour},
                    unsigned{now.minute}, unsigned{now.second}, unsigned{now.millisecond});
  return size < 0 ? 0 : static_cast<size_t>(size);
}

// A cut line ends in the mark, after the last whole UTF-8 character that fits before it.
size_t CutLine(char* line, size_t capacity) {
  size_t end = capacity - sizeof kCutMark;
  while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0u) == 0x80u) --end;
  for (size_t i = 0; i < sizeof kCutMark - 1; ++i) line[end + i] = kCutMark[i];
  return end + sizeof kCutMark - 1;
}

void WriteFinalLine() {
  char line[kFinalLineRoom];
  size_t size = TimeStamp(line, sizeof line);
  const int text = std::snprintf(line + size, sizeof line - size,
                                 "the log has reached its limit of %zu bytes; nothing more is "
                                 "written until the plugin is loaded again%s",
                                 kMaxLogBytes, kLineEnd);
  if (text > 0) size += static_cast<size_t>(text);
  if (size >= sizeof line) size = sizeof line - 1;
  Write(line, size);
  gLog.full = true;
}

}  // namespace

bool OpenLog(const PathChar* path, const PathChar* previousPath) {
  if (gLog.open) return true;
  const bool fresh = !gLog.startedThisLoad;
  if (fresh && previousPath != nullptr)
    gLog.previousLogError = KeepAsPreviousFile(path, previousPath, kMaxLogBytes);
  const FileHandle file = OpenFileForLog(path, fresh);
  if (file == kNoFile) return false;
  gLog.file = file;
  gLog.open = true;
  gLog.startedThisLoad = true;
  return true;
}

bool LogIsOpen() { return gLog.open; }

uint32_t PreviousLogError() { return gLog.previousLogError; }

void CloseLog() {
  if (gLog.open) Stop();
}

void LogLine(const char* format, ...) {
  if (!gLog.open || gLog.full) return;
  char line[kMaxLogLineBytes];
  const size_t textEnd = sizeof line - (sizeof kLineEnd - 1);
  size_t size = TimeStamp(line, textEnd);
  va_list arguments;
  va_start(arguments, format);
  const int text = std::vsnprintf(line + size, textEnd - size, format, arguments);
  va_end(arguments);
  if (text < 0) return;
  size += static_cast<size_t>(text);
  if (size >= textEnd) size = CutLine(line, textEnd);
  for (size_t i = 0; i < sizeof kLineEnd - 1; ++i) line[size++] = kLineEnd[i];
  if (gLog.bytesWritten + size > kMaxLogBytes - kFinalLineRoom) {
    WriteFinalLine();
    return;
  }
  Write(line, size);
}

void ResetLogForFreshLoad() {
  CloseLog();
  gLog = LogState{};
}
