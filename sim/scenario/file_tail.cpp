// Reading the end of a file that another module is still writing, on each platform.

#include <algorithm>

#include "sim/scenario/log_watcher.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace campsim {

#if defined(_WIN32)

bool ReadFileTail(const std::string& path, uint64_t offset, uint64_t most, std::string* bytes,
                  uint64_t* size) {
  int wide = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, nullptr, 0);
  if (wide <= 0) return false;
  std::wstring widePath(static_cast<size_t>(wide), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.c_str(), -1, widePath.data(), wide);
  // Looked at after every frame: a file of the size already read is not opened at all, which
  // under Wine saves a trip to its server each frame.
  WIN32_FILE_ATTRIBUTE_DATA attributes;
  if (!GetFileAttributesExW(widePath.c_str(), GetFileExInfoStandard, &attributes)) return false;
  bytes->clear();
  *size = (uint64_t{attributes.nFileSizeHigh} << 32) | attributes.nFileSizeLow;
  if (*size == offset) return true;
  HANDLE file = CreateFileW(widePath.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER length;
  bool ok = GetFileSizeEx(file, &length) != 0;
  *size = ok ? static_cast<uint64_t>(length.QuadPart) : 0;
  bytes->clear();
  if (ok && *size > offset) {
    bytes->resize(static_cast<size_t>(std::min(*size - offset, most)));
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    DWORD read = 0;
    ok = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) != 0 &&
         ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &read, nullptr) != 0;
    bytes->resize(ok ? read : 0);
  }
  CloseHandle(file);
  return ok;
}

#else

bool ReadFileTail(const std::string& path, uint64_t offset, uint64_t most, std::string* bytes,
                  uint64_t* size) {
  // Looked at after every frame: a file of the size already read is not opened at all.
  struct stat before;
  if (stat(path.c_str(), &before) != 0) return false;
  bytes->clear();
  *size = static_cast<uint64_t>(before.st_size);
  if (*size == offset) return true;
  int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  struct stat info;
  bool ok = fstat(file, &info) == 0;
  *size = ok ? static_cast<uint64_t>(info.st_size) : 0;
  bytes->clear();
  if (ok && *size > offset) {
    bytes->resize(static_cast<size_t>(std::min(*size - offset, most)));
    ssize_t read = pread(file, bytes->data(), bytes->size(), static_cast<off_t>(offset));
    ok = read >= 0;
    bytes->resize(ok ? static_cast<size_t>(read) : 0);
  }
  close(file);
  return ok;
}

#endif

}  // namespace campsim
