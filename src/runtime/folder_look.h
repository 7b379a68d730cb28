#pragma once

// A look at a folder from the tick, to follow the files in it while the game runs: at most once
// a second, the folder's files with their sizes and write times, and no file opened. A file is
// taken once it has changed from what was last taken and then stayed the same across two looks,
// so an editor's save still being written (its size or time moving) is never taken half-done;
// a file gone from two looks in a row is taken as removed, so an editor that saves by removing
// and writing again is not taken for a removal. No heap allocation, no game call.

#include <cstdint>

#include "runtime/platform_files.h"

constexpr uint32_t kFolderLookIntervalMs = 1000;

enum class FolderChange : uint8_t {
  kAdded,    // a file that was not there, now settled
  kChanged,  // a file taken before whose size or write time changed, now settled
  kRemoved,  // a file taken before, gone from two looks in a row
};

struct FolderChangeEntry {
  FolderChange change;
  FolderEntry file;  // as the look found it; as last taken for a removal
};

struct FolderChanges {
  FolderChangeEntry entries[kMaxFolderEntries];
  size_t count;
};

struct FolderLook {
  bool following;
  uint32_t lastLookMs;
  FolderListing taken;  // each file as it was last taken (read, or found unreadable)
  FolderListing seen;   // the last look
  FolderListing now;    // this look
};

// Starts following from the files the script's start read (a folder that is missing: none).
void StartFolderLook(FolderLook& look, const FolderListing& taken, uint32_t nowMs);
// Nothing is followed until the next start.
inline void StopFolderLook(FolderLook& look) { look.following = false; }

// Whether a look is due: following, and a second of the clock since the last.
bool FolderLookDue(const FolderLook& look, uint32_t nowMs);

// Lists folder and puts in changes every file settled since it was last taken, removals first
// (so a scene moved to another file leaves before it is read from its new one). What is put in
// changes counts as taken from then on, whatever the caller makes of it. A folder that cannot
// be listed now changes nothing; a folder that has gone counts as empty.
void LookAtFolder(FolderLook& look, const PathChar* folder, const PathChar* suffix, uint32_t nowMs,
                  FolderChanges& changes);
