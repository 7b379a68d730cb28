#pragma once

// The runner speaks UTF-8 inside and UTF-16 to Windows, so that a path with letters beyond
// ASCII never passes through the ANSI code page.

#include <string>
#include <vector>

namespace simwine {

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& wide);
// The program's arguments as Windows holds them (UTF-16), in UTF-8.
std::vector<std::string> Utf8Arguments();

}  // namespace simwine
