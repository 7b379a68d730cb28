#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "runtime/platform_files.h"
#include "runtime/platform_files_listing.h"

// On Linux the plugin is linked into whatever plays the game, which says where the plugin's
// file would be; nullptr when the run has none, and then the plugin reads and writes no files.
// Declared weak so that a program without the answer links and simply has no files.
extern "C" const char* StandInModulePath(void* module) __attribute__((weak));

bool ModuleFilePath(ModuleHandle module, PathChar* out, size_t capacity) {
  if (capacity > 0) out[0] = '\0';
  const char* path = StandInModulePath != nullptr ? StandInModulePath(module) : nullptr;
  if (path == nullptr || path[0] == '\0') return false;
  const size_t size = std::strlen(path);
  if (size + 1 > capacity) return false;
  std::memcpy(out, path, size + 1);
  return true;
}

namespace {

// Reads until the buffer is full or the file ends; -1 on an error.
ssize_t ReadFully(int file, uint8_t* buffer, size_t capacity) {
  size_t size = 0;
  while (size < capacity) {
    const ssize_t got = read(file, buffer + size, capacity - size);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    size += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(size);
}

}  // namespace

FileReadResult ReadFileUpTo(const PathChar* path, uint8_t* buffer, size_t capacity) {
  const int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) {
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    return {missing ? FileReadStatus::kMissing : FileReadStatus::kUnreadable, 0,
            static_cast<uint32_t>(errno)};
  }
  FileReadResult result{FileReadStatus::kRead, 0, 0};
  const ssize_t size = ReadFully(file, buffer, capacity);
  uint8_t beyond = 0;
  if (size < 0) {
    result = {FileReadStatus::kUnreadable, 0, static_cast<uint32_t>(errno)};
  } else {
    result.size = static_cast<size_t>(size);
    if (result.size == capacity && ReadFully(file, &beyond, 1) == 1)
      result.status = FileReadStatus::kCut;
  }
  close(file);
  return result;
}

uint32_t KeepAsPreviousFile(const PathChar* path, const PathChar* previousPath, size_t maxBytes) {
  struct stat file {};
  if (lstat(path, &file) != 0)
    return errno == ENOENT || errno == ENOTDIR ? 0 : static_cast<uint32_t>(errno);
  if (!S_ISREG(file.st_mode)) return 0;
  if (rename(path, previousPath) != 0) return static_cast<uint32_t>(errno);
  if (static_cast<uint64_t>(file.st_size) > maxBytes &&
      truncate(previousPath, static_cast<off_t>(maxBytes)) != 0)
    return static_cast<uint32_t>(errno);
  return 0;
}

FileHandle OpenFileForLog(const PathChar* path, bool fresh) {
  const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (fresh ? O_TRUNC : 0);
  const int file = open(path, flags, 0644);
  return file < 0 ? kNoFile : file;
}

bool AppendToFile(FileHandle file, const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(static_cast<int>(file), bytes, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

void CloseFile(FileHandle file) {
  if (file != kNoFile) close(static_cast<int>(file));
}

// glibc loads the time zone, with heap allocations, at the first local time the process asks
// for; later conversions allocate nothing. (An explicit tzset would read it again each time.)
WallClockTime LocalWallClock() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return {static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint8_t>(local.tm_mon + 1),
          static_cast<uint8_t>(local.tm_mday),         static_cast<uint8_t>(local.tm_hour),
          static_cast<uint8_t>(local.tm_min),          static_cast<uint8_t>(local.tm_sec),
          static_cast<uint16_t>(now.tv_nsec / 1000000)};
}

size_t PathToUtf8(const PathChar* path, char* out, size_t capacity) {
  if (capacity == 0) return 0;
  size_t size = std::strlen(path);
  if (size >= capacity) size = capacity - 1;
  std::memcpy(out, path, size);
  out[size] = '\0';
  return size;
}

namespace {

// The kernel's record of one folder entry, as getdents64 writes them end to end.
struct KernelFolderEntry {
  uint64_t inode;
  int64_t next;
  unsigned short length;
  unsigned char type;
  char name[1];
};

// Out of the stack of whichever script calls: a tick may list the folder. Several records fit,
// and the folder is read in as many rounds as it takes.
alignas(8) char gFolderRecords[16 * 1024];

}  // namespace

// opendir and readdir take their buffer from the heap, so the folder is read with the system
// call under them into fixed storage; a tick may then list the scenes folder.
void ListFilesInFolder(const PathChar* folder, const PathChar* suffix, FolderListing& out) {
  StartFolderListing(out);
  const int folderFile = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFile < 0) {
    const int error = errno;
    out.status = error == ENOENT || error == ENOTDIR ? FolderListStatus::kMissing
                                                     : FolderListStatus::kUnreadable;
    out.error = static_cast<uint32_t>(error);
    return;
  }
  for (;;) {
    const long got = syscall(SYS_getdents64, folderFile, gFolderRecords, sizeof gFolderRecords);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      out.status = FolderListStatus::kUnreadable;
      out.error = static_cast<uint32_t>(errno);
      break;
    }
    if (got == 0) break;
    for (long at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const KernelFolderEntry*>(gFolderRecords + at);
      at += entry->length;
      if (!HasNameSuffix(entry->name, suffix)) continue;
      // A link is looked through, as a file the player put there; a folder or a device is not
      // a file to read whatever its name.
      struct stat file {};
      if (fstatat(folderFile, entry->name, &file, 0) != 0 || !S_ISREG(file.st_mode)) continue;
      const uint64_t written = static_cast<uint64_t>(file.st_mtim.tv_sec) * 1000000000u +
                               static_cast<uint64_t>(file.st_mtim.tv_nsec);
      AddFolderEntry(out, entry->name, static_cast<uint64_t>(file.st_size), written);
    }
  }
  close(folderFile);
}

bool PathInFolder(const PathChar* folder, const PathChar* name, PathChar* out, size_t capacity) {
  const size_t folderSize = std::strlen(folder);
  const size_t nameSize = std::strlen(name);
  if (folderSize + 1 + nameSize + 1 > capacity) {
    if (capacity > 0) out[0] = '\0';
    return false;
  }
  std::memcpy(out, folder, folderSize);
  out[folderSize] = '/';
  std::memcpy(out + folderSize + 1, name, nameSize + 1);
  return true;
}
