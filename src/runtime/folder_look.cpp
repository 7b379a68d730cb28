/*
 * Compares successive listings of a folder and reports a file once two looks in a row agree on it.
 * Starting sets both the taken and the last seen listing; each look then fills a third, compares
 * it with those two, updates what is taken and becomes the last seen.
 */
#include "runtime/folder_look.h"

#include "runtime/platform_files_listing.h"

namespace {

bool SameName(const PathChar* a, const PathChar* b) {
  size_t i = 0;
  while (a[i] != 0 && a[i] == b[i]) ++i;
  return a[i] == b[i];
}

FolderEntry* Find(FolderListing& listing, const PathChar* name) {
  for (size_t i = 0; i < listing.count; ++i) {
    if (SameName(listing.entries[i].name, name)) return &listing.entries[i];
  }
  return nullptr;
}

// A null a, which is what Find returns for an absent name, counts as different.
bool SameFile(const FolderEntry* a, const FolderEntry& b) {
  return a != nullptr && a->size == b.size && a->writeTime == b.writeTime;
}

void Put(FolderChanges& changes, FolderChange change, const FolderEntry& file) {
  FolderChangeEntry& entry = changes.entries[changes.count++];
  entry.change = change;
  entry.file = file;
}

void Remove(FolderListing& listing, size_t at) {
  for (size_t i = at + 1; i < listing.count; ++i) listing.entries[i - 1] = listing.entries[i];
  --listing.count;
}

}  // namespace

void StartFolderLook(FolderLook& look, const FolderListing& taken, uint32_t nowMs) {
  look.following = true;
  look.lastLookMs = nowMs;
  look.taken = taken;
  if (taken.status != FolderListStatus::kListed) StartFolderListing(look.taken);
  look.seen = look.taken;
}

bool FolderLookDue(const FolderLook& look, uint32_t nowMs) {
  // Unsigned subtraction survives the clock's wrap: from 0xFFFFFF00 to 0x000002E8 is 1000 ms, so
  // due.
  return look.following && nowMs - look.lastLookMs >= kFolderLookIntervalMs;
}

void LookAtFolder(FolderLook& look, const PathChar* folder, const PathChar* suffix, uint32_t nowMs,
                  FolderChanges& changes) {
  changes.count = 0;
  look.lastLookMs = nowMs;
  ListFilesInFolder(folder, suffix, look.now);
  // Leaves seen as it was, so the next look that succeeds compares with the last good one.
  if (look.now.status == FolderListStatus::kUnreadable) return;
  if (look.now.status == FolderListStatus::kMissing) StartFolderListing(look.now);

  // Whatever finds no room in changes stays out of step with taken, so a later look can still
  // report it.
  for (size_t i = 0; i < look.taken.count && changes.count < kMaxFolderEntries;) {
    const FolderEntry& file = look.taken.entries[i];
    if (Find(look.now, file.name) != nullptr || Find(look.seen, file.name) != nullptr) {
      ++i;
      continue;
    }
    Put(changes, FolderChange::kRemoved, file);
    // The next entry moves into i, so i does not advance.
    Remove(look.taken, i);
  }
  for (size_t i = 0; i < look.now.count && changes.count < kMaxFolderEntries; ++i) {
    const FolderEntry& file = look.now.entries[i];
    FolderEntry* taken = Find(look.taken, file.name);
    // Taken at size 10, then seen at 20 and 20 with steady times: the first look skips it, the
    // second reports it.
    if (SameFile(taken, file) || !SameFile(Find(look.seen, file.name), file)) continue;
    Put(changes, taken != nullptr ? FolderChange::kChanged : FolderChange::kAdded, file);
    if (taken != nullptr) {
      *taken = file;
    } else {
      AddFolderEntry(look.taken, file.name, file.size, file.writeTime);
    }
  }
  look.seen = look.now;
}
