#pragma once

// What listing a folder does alike on every system: which names are wanted and in which order
// they are kept. Each system's ListFilesInFolder feeds its names through these.

#include <type_traits>

#include "runtime/platform_files.h"

// Whether name ends with suffix, ASCII letters in any case, with at least one unit before it.
bool HasNameSuffix(const PathChar* name, const PathChar* suffix);

// An empty listing of a folder that was found.
void StartFolderListing(FolderListing& out);

// Puts name in its place among the entries by name, or counts it as not listed when it is too
// long or falls after kMaxFolderEntries others.
void AddFolderEntry(FolderListing& out, const PathChar* name, uint64_t size, uint64_t writeTime);
