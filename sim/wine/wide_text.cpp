/*
 * Converts between the two encodings in two passes each: the first asks Windows for the length,
 * the second fills a string of that size. Sizes are passed explicitly, so no terminator is
 * counted, and empty text comes back empty.
 */
#include "sim/wine/wide_text.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

namespace simwine {

std::wstring Wide(const std::string& utf8) {
  int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                   0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length,
                      nullptr, nullptr);
  return utf8;
}

std::vector<std::string> Utf8Arguments() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> utf8;
  for (int i = 0; i < count; ++i) utf8.push_back(Utf8(arguments[i]));
  // The pointer array and its strings are one block, freed once and only after each argument has
  // been copied.
  LocalFree(arguments);
  return utf8;
}

}  // namespace simwine
