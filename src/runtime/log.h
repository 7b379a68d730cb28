#pragma once

// The plugin's log: CampScene.log beside the library (named after it), for a player to look at
// when nothing happens and to attach to a report. One line per event, each stamped with the
// local wall-clock time. The first open in a library load starts the file afresh, after moving
// the earlier load's log aside to one previous file, so a reload or a restart of the game keeps
// the lines that explain what went wrong just before it; later opens in the same load append.
// The log is capped: one last line says so, then nothing more.
//
// A line costs nothing while no log is open (logging off, no path known) and touches no file.
// When the file cannot be opened or a write fails (read-only folder, full disk) the log closes
// itself and everything else goes on as without a log. No line allocates on the heap or calls
// the game.

#include <cstddef>

#include "runtime/platform_files.h"

constexpr size_t kMaxLogBytes = 1024 * 1024;
// A longer line is cut and ends in "...".
constexpr size_t kMaxLogLineBytes = 1024;

#if defined(__MINGW32__)
#define CAMP_PRINTF_FORMAT(formatIndex, firstArgument) \
  __attribute__((format(gnu_printf, formatIndex, firstArgument)))
#else
#define CAMP_PRINTF_FORMAT(formatIndex, firstArgument) \
  __attribute__((format(printf, formatIndex, firstArgument)))
#endif

// False when the file cannot be opened; the log then stays closed. The first open in a load
// first renames what is at path to previousPath (replacing an older one, cut to kMaxLogBytes);
// with previousPath null, the earlier log is simply emptied.
bool OpenLog(const PathChar* path, const PathChar* previousPath = nullptr);
// The system's error from moving the earlier log aside in this load; 0 when it was moved, when
// there was none, or when nothing was tried.
uint32_t PreviousLogError();
bool LogIsOpen();
void CloseLog();

// printf-style; the time stamp and the line end are added.
void LogLine(const char* format, ...) CAMP_PRINTF_FORMAT(1, 2);

// The state of a library just loaded: nothing open, nothing written in this load. For the
// Linux stand-in, which loads the plugin afresh without a new process; closes a file left open.
void ResetLogForFreshLoad();
