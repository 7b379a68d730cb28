#pragma once

// What the plugin asks of the operating system to read its settings and write its log: its own
// file's path, reading a file up to a bound, writing a log file, and the wall-clock time. Paths
// are the system's own: UTF-16 on Windows, where game folders hold spaces and letters of every
// language and nothing may pass through the ANSI code page, and bytes (UTF-8) on Linux.
// Nothing here allocates on the heap.

#include <cstddef>
#include <cstdint>

#include "game/host.h"

#if defined(_WIN32)
using PathChar = wchar_t;
#define CAMP_PATH(text) L##text
#else
using PathChar = char;
#define CAMP_PATH(text) text
#endif

// Longer than MAX_PATH, which deep game folders exceed; a path that does not fit is not used.
constexpr size_t kMaxPathChars = 4096;
// A path of kMaxPathChars UTF-16 units takes at most three bytes a unit.
constexpr size_t kMaxPathUtf8Bytes = kMaxPathChars * 3;

// The path of the library file that module was loaded from; false (and out empty) when the
// system does not say or the path is longer than capacity allows.
bool ModuleFilePath(ModuleHandle module, PathChar* out, size_t capacity);

enum class FileReadStatus : uint8_t {
  kRead,        // the whole file is in the buffer
  kCut,         // the file is larger than the buffer, which holds its beginning
  kMissing,     // no file (or no folder) at the path
  kUnreadable,  // there is something, but it cannot be read: error says why
};

struct FileReadResult {
  FileReadStatus status;
  size_t size;     // bytes in the buffer
  uint32_t error;  // the system's error number for kUnreadable
};

FileReadResult ReadFileUpTo(const PathChar* path, uint8_t* buffer, size_t capacity);

// An open log file; kNoFile when none.
using FileHandle = intptr_t;
constexpr FileHandle kNoFile = -1;

// The longest extension a file beside the library is given (".previous.log"): a library path
// that comes within this of the system's short-path limit is turned into the long form, so
// every file beside it can be reached.
constexpr size_t kMaxSiblingExtensionChars = 13;

// Renames the file at path to previousPath, replacing any file there, and cuts it to its first
// maxBytes: one earlier copy of a file, bounded. Only a plain file is moved (a folder at path
// stays where it is). Returns 0 when the file was moved or there was none to move, otherwise
// the system's error number. File calls only.
uint32_t KeepAsPreviousFile(const PathChar* path, const PathChar* previousPath, size_t maxBytes);

// Opens a file for writing at its end: emptied first when fresh, kept otherwise. Others may
// read it meanwhile (a player looking at the log while the game runs).
FileHandle OpenFileForLog(const PathChar* path, bool fresh);
// False when not every byte was written (disk full, file gone).
bool AppendToFile(FileHandle file, const char* bytes, size_t size);
void CloseFile(FileHandle file);

struct WallClockTime {
  uint16_t year;
  uint8_t month, day, hour, minute, second;
  uint16_t millisecond;
};

// Local time, as the player's clock shows it.
WallClockTime LocalWallClock();

// The path as UTF-8 for a message, zero-terminated and cut to fit; returns its length.
size_t PathToUtf8(const PathChar* path, char* out, size_t capacity);

// The files of one folder that a caller may read, by name only: a subfolder is never entered
// and a name is never taken as a path. NTFS and ext4 both keep a name within 255 units.
constexpr size_t kMaxFolderEntryNameChars = 255;
// A folder of more files than this is listed in part; the rest are counted.
constexpr size_t kMaxFolderEntries = 64;

enum class FolderListStatus : uint8_t {
  kListed,      // entries hold the folder's files (perhaps none)
  kMissing,     // no folder at the path
  kUnreadable,  // something is there but cannot be listed: error says why
};

struct FolderEntry {
  PathChar name[kMaxFolderEntryNameChars + 1];
  // What a look at the folder compares to see a file changed without reading it: its size in
  // bytes and its last write time in the system's own unit (nanoseconds on Linux, 100 ns on
  // Windows), which only the same system's next listing is held against.
  uint64_t size;
  uint64_t writeTime;
};

struct FolderListing {
  FolderListStatus status;
  uint32_t error;  // the system's error number for kUnreadable
  size_t count;
  size_t notListed;  // matching files beyond kMaxFolderEntries, or whose names do not fit
  FolderEntry entries[kMaxFolderEntries];
};

// Lists the plain files (no folders, no devices) in folder whose names end with suffix (ASCII
// letters in any case, as Windows matches them) and have something before it, sorted by name:
// ASCII letters in any case, every other character by its code, so the order is the same on
// every system and every run. Each with its size and write time; no file is opened and nothing
// is allocated on the heap, so a tick may list the folder.
void ListFilesInFolder(const PathChar* folder, const PathChar* suffix, FolderListing& out);

// folder, a separator and name, in the form the system's file calls take at any length (on
// Windows the extended \\?\ form when the whole would reach MAX_PATH). False, and out empty,
// when it does not fit capacity.
bool PathInFolder(const PathChar* folder, const PathChar* name, PathChar* out, size_t capacity);
