#include <windows.h>

#include "runtime/platform_files.h"
#include "runtime/platform_files_listing.h"

namespace {

constexpr wchar_t kExtendedPrefix[] = L"\\\\?\\";
constexpr wchar_t kExtendedUncPrefix[] = L"\\\\?\\UNC\\";
constexpr size_t kExtendedPrefixSize = 4;
constexpr size_t kExtendedUncPrefixSize = 8;

size_t WideLength(const wchar_t* text) {
  size_t size = 0;
  while (text[size] != L'\0') ++size;
  return size;
}

void MoveRight(wchar_t* text, size_t size, size_t by) {
  for (size_t i = size + 1; i-- > 0;) text[i + by] = text[i];
}

// The file functions take a path of MAX_PATH or more only in the extended form, which a game
// folder nested deep enough needs; the extended form is taken as written, so only an absolute
// path with its drive (X:\...) or its server (\\server\share\...) is turned into it. Room is
// left for the longest sibling's extension.
bool MakeLongPathUsable(wchar_t* path, size_t size, size_t capacity) {
  if (size + kMaxSiblingExtensionChars < MAX_PATH) return true;
  if (path[0] == L'\\' && path[1] == L'\\' && (path[2] == L'?' || path[2] == L'.')) return true;
  if (path[1] == L':' && path[2] == L'\\') {
    if (size + kExtendedPrefixSize + 1 > capacity) return false;
    MoveRight(path, size, kExtendedPrefixSize);
    for (size_t i = 0; i < kExtendedPrefixSize; ++i) path[i] = kExtendedPrefix[i];
    return true;
  }
  if (path[0] == L'\\' && path[1] == L'\\') {
    // \\server\share becomes \\?\UNC\server\share: the two leading separators are replaced.
    const size_t grow = kExtendedUncPrefixSize - 2;
    if (size + grow + 1 > capacity) return false;
    MoveRight(path, size, grow);
    for (size_t i = 0; i < kExtendedUncPrefixSize; ++i) path[i] = kExtendedUncPrefix[i];
    return true;
  }
  return false;
}

// folder, a backslash and name into out, in the form the file calls take at its length.
bool JoinInFolder(const wchar_t* folder, const wchar_t* name, wchar_t* out, size_t capacity) {
  const size_t folderSize = WideLength(folder);
  const size_t nameSize = WideLength(name);
  if (capacity > 0) out[0] = L'\0';
  if (folderSize + 1 + nameSize + 1 > capacity) return false;
  for (size_t i = 0; i < folderSize; ++i) out[i] = folder[i];
  out[folderSize] = L'\\';
  for (size_t i = 0; i <= nameSize; ++i) out[folderSize + 1 + i] = name[i];
  if (!MakeLongPathUsable(out, folderSize + 1 + nameSize, capacity)) {
    out[0] = L'\0';
    return false;
  }
  return true;
}

// The search pattern of a listing: out of the script's stack, as deep folders make it long.
wchar_t gFolderPattern[kMaxPathChars];

}  // namespace

bool ModuleFilePath(ModuleHandle module, PathChar* out, size_t capacity) {
  if (capacity == 0) return false;
  out[0] = L'\0';
  const DWORD size =
      GetModuleFileNameW(reinterpret_cast<HMODULE>(module), out, static_cast<DWORD>(capacity));
  // A path that filled the buffer was cut (the system says so only on some versions).
  if (size == 0 || size >= capacity) {
    out[0] = L'\0';
    return false;
  }
  if (!MakeLongPathUsable(out, size, capacity)) {
    out[0] = L'\0';
    return false;
  }
  return true;
}

FileReadResult ReadFileUpTo(const PathChar* path, uint8_t* buffer, size_t capacity) {
  const HANDLE file =
      CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {missing ? FileReadStatus::kMissing : FileReadStatus::kUnreadable, 0,
            static_cast<uint32_t>(error)};
  }
  FileReadResult result{FileReadStatus::kRead, 0, 0};
  while (result.size < capacity) {
    DWORD got = 0;
    const DWORD wanted = static_cast<DWORD>(capacity - result.size);
    if (!ReadFile(file, buffer + result.size, wanted, &got, nullptr)) {
      result = {FileReadStatus::kUnreadable, 0, static_cast<uint32_t>(GetLastError())};
      break;
    }
    if (got == 0) break;
    result.size += got;
  }
  if (result.status == FileReadStatus::kRead && result.size == capacity) {
    uint8_t beyond = 0;
    DWORD got = 0;
    if (ReadFile(file, &beyond, 1, &got, nullptr) && got == 1) result.status = FileReadStatus::kCut;
  }
  CloseHandle(file);
  return result;
}

uint32_t KeepAsPreviousFile(const PathChar* path, const PathChar* previousPath, size_t maxBytes) {
  const DWORD attributes = GetFileAttributesW(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? 0 : error;
  }
  if ((attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) return 0;
  if (!MoveFileExW(path, previousPath, MOVEFILE_REPLACE_EXISTING)) return GetLastError();
  const HANDLE file =
      CreateFileW(previousPath, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  DWORD error = 0;
  LARGE_INTEGER size{};
  LARGE_INTEGER cap{};
  cap.QuadPart = static_cast<LONGLONG>(maxBytes);
  if (!GetFileSizeEx(file, &size)) {
    error = GetLastError();
  } else if (size.QuadPart > cap.QuadPart &&
             (!SetFilePointerEx(file, cap, nullptr, FILE_BEGIN) || !SetEndOfFile(file))) {
    error = GetLastError();
  }
  CloseHandle(file);
  return error;
}

FileHandle OpenFileForLog(const PathChar* path, bool fresh) {
  // Appending access puts every write at the end of the file, whoever else writes to it.
  const HANDLE file = CreateFileW(
      path, fresh ? GENERIC_WRITE : FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
      fresh ? CREATE_ALWAYS : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return kNoFile;
  return reinterpret_cast<FileHandle>(file);
}

bool AppendToFile(FileHandle file, const char* bytes, size_t size) {
  const HANDLE handle = reinterpret_cast<HANDLE>(file);
  while (size > 0) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes, static_cast<DWORD>(size), &written, nullptr) || written == 0)
      return false;
    bytes += written;
    size -= written;
  }
  return true;
}

void CloseFile(FileHandle file) {
  if (file != kNoFile) CloseHandle(reinterpret_cast<HANDLE>(file));
}

WallClockTime LocalWallClock() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return {now.wYear,
          static_cast<uint8_t>(now.wMonth),
          static_cast<uint8_t>(now.wDay),
          static_cast<uint8_t>(now.wHour),
          static_cast<uint8_t>(now.wMinute),
          static_cast<uint8_t>(now.wSecond),
          now.wMilliseconds};
}

size_t PathToUtf8(const PathChar* path, char* out, size_t capacity) {
  if (capacity == 0) return 0;
  out[0] = '\0';
  // A path too long for out is converted in part: a unit at a time from the end, until the
  // rest fits; the conversion never splits a character.
  int units = static_cast<int>(WideLength(path));
  while (units > 0) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, path, units, out,
                                         static_cast<int>(capacity - 1), nullptr, nullptr);
    if (size > 0) {
      out[size] = '\0';
      return static_cast<size_t>(size);
    }
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return 0;
    units = units > 64 ? units - 64 : units - 1;
  }
  return 0;
}

void ListFilesInFolder(const PathChar* folder, const PathChar* suffix, FolderListing& out) {
  StartFolderListing(out);
  WIN32_FIND_DATAW found{};
  // Every name is asked for and the suffix checked here: the system's own pattern would also
  // match a file's 8.3 short name.
  const HANDLE search = JoinInFolder(folder, L"*", gFolderPattern, kMaxPathChars)
                            ? FindFirstFileExW(gFolderPattern, FindExInfoBasic, &found,
                                               FindExSearchNameMatch, nullptr, 0)
                            : INVALID_HANDLE_VALUE;
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = gFolderPattern[0] == L'\0' ? ERROR_FILENAME_EXCED_RANGE : GetLastError();
    const bool missing = error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND;
    out.status = missing ? FolderListStatus::kMissing : FolderListStatus::kUnreadable;
    out.error = static_cast<uint32_t>(error);
    return;
  }
  do {
    if ((found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
      continue;
    if (!HasNameSuffix(found.cFileName, suffix)) continue;
    const uint64_t size = (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    const uint64_t written = (static_cast<uint64_t>(found.ftLastWriteTime.dwHighDateTime) << 32) |
                             found.ftLastWriteTime.dwLowDateTime;
    AddFolderEntry(out, found.cFileName, size, written);
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

bool PathInFolder(const PathChar* folder, const PathChar* name, PathChar* out, size_t capacity) {
  return JoinInFolder(folder, name, out, capacity);
}
