#include <windows.h>

#include <string>

#include "sim/app/tool_data.h"

namespace campsim {
namespace {

// camp_sim.exe's own folder as UTF-8 (every path camp_sim handles is; see camp_sim.manifest),
// with its separator; empty when Windows does not say.
std::string ProgramFolder() {
  std::wstring path(32768, L'\0');
  const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  if (size == 0 || size >= path.size()) return "";
  path.resize(size);
  path.resize(path.find_last_of(L"\\/") + 1);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, path.c_str(), static_cast<int>(path.size()),
                                        nullptr, 0, nullptr, nullptr);
  std::string folder(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, path.c_str(), static_cast<int>(path.size()), folder.data(), bytes,
                      nullptr, nullptr);
  return folder;
}

// Where the release zip puts camp_sim.exe's own files, beside the plugin's folder.
std::string ToolFile(const char* name) { return ProgramFolder() + "CampScene\\camp_sim\\" + name; }

}  // namespace

std::string DefaultScenarioPath() { return ToolFile("default.camp"); }
std::string GameNamesDir() { return ToolFile("game-names"); }
std::string DefaultWindowsBuildDir() { return ""; }

}  // namespace campsim
