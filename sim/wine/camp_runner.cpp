// Plays the game for the plugin under Wine: loads the stand-in host, loads the plugin (whose
// entry point registers its script), gives the plugin the virtual clock, runs the script for
// a number of frames and unloads the plugin again. Writes the host's trace and a summary.
// With a game folder the plugin is first copied there, its settings beside it, as a player
// installs it; a scenario may unload and load it again in the middle of the run. With a copy,
// two copies of the plugin under different file names share the process and the game, as a
// player who installed it twice would have them.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "sim/wine/host_control.h"
#include "sim/wine/pe_imports.h"
#include "sim/wine/runner_options.h"
#include "sim/wine/trace_summary.h"
#include "sim/wine/wide_text.h"

namespace {

const simwine::HostControl* gHost = nullptr;
std::FILE* gTrace = nullptr;   // none when the trace is not wanted
std::FILE* gEvents = nullptr;  // a scenario's camp events
simwine::TraceSummary gSummary;
simwine::RunnerOptions gOptions;
HMODULE gHostModule = nullptr;
HMODULE gPlugin = nullptr;
std::wstring gPluginPath;  // the file loaded, in the game folder when there is one
HMODULE gCopy = nullptr;   // the second copy, under its own name
std::wstring gCopyPath;

void WriteTraceLine(const char* line) {
  if (gTrace != nullptr) {
    std::fputs(line, gTrace);
    std::fputc('\n', gTrace);
  }
  gSummary.Add(line);
}

void WriteEventLine(const char* line) {
  if (gEvents == nullptr) return;
  std::fputs(line, gEvents);
  std::fputc('\n', gEvents);
}

// "-" is standard output, in binary mode so lines keep plain line feeds as on Linux.
std::FILE* OpenOutput(const std::string& path) {
  if (path == "-") {
    _setmode(_fileno(stdout), _O_BINARY);
    return stdout;
  }
  return _wfopen(simwine::Wide(path).c_str(), L"wb");
}

bool ReadFile(const std::string& path, std::string* text) {
  std::FILE* file = _wfopen(simwine::Wide(path).c_str(), L"rb");
  if (file == nullptr) return false;
  char buffer[4096];
  size_t read;
  while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) text->append(buffer, read);
  std::fclose(file);
  return true;
}

// A crash in the plugin ends the run; keep the trace that led up to it. TerminateProcess, not
// ExitProcess: the crash may be on the script's fiber, and the plugin's detach must not run
// there.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* info) {
  if (gTrace != nullptr) std::fflush(gTrace);
  std::fprintf(stderr, "camp_runner: crashed with exception 0x%08lX at %p\n",
               info->ExceptionRecord->ExceptionCode, info->ExceptionRecord->ExceptionAddress);
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), 3);
  return EXCEPTION_EXECUTE_HANDLER;
}

std::wstring BesideThisProgram(const wchar_t* fileName) {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring directory(path, length);
  return directory.substr(0, directory.find_last_of(L"\\/") + 1) + fileName;
}

std::string Hex(uint64_t value) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%" PRIX64, value);
  return text;
}

int Fatal(const char* what, const std::string& detail) {
  std::fprintf(stderr, "camp_runner: %s%s\n", what, detail.c_str());
  return 1;
}

// Windows refuses to load a library with an import its DLL does not export; Wine loads it and
// fails only when the missing function is called. Refuse here as Windows would.
bool HostImportsResolve(HMODULE plugin, HMODULE host) {
  bool resolved = true;
  for (const simwine::ImportSlot& import : simwine::ImportsFrom(plugin, "ScriptHookRDR2.dll")) {
    FARPROC exported = GetProcAddress(host, import.function);
    if (exported == nullptr || reinterpret_cast<ULONGLONG>(exported) != *import.slot) {
      gHost->fail((std::string("the plugin imports ") + import.function +
                   ", which the host does not export")
                      .c_str());
      resolved = false;
    }
  }
  return resolved;
}

// Ends the simulation, closes the trace and prints the summary; the exit status.
int Finish(const simwine::RunnerOptions& options);

// Running or unloading a plugin whose host imports do not resolve would call a missing
// import: the run stops where it is, unloading nothing.
[[noreturn]] void StopWithoutUnloading() {
  int status = Finish(gOptions);
  TerminateProcess(GetCurrentProcess(), status);
  for (;;) Sleep(INFINITE);
}

std::wstring WithoutExtension(const std::wstring& path) {
  size_t dot = path.find_last_of(L'.');
  size_t slash = path.find_last_of(L"\\/");
  return dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)
             ? path
             : path.substr(0, dot);
}

std::wstring FileName(const std::wstring& path) {
  size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Copies the plugin into the game folder under fileName and its settings beside it, named
// after it as the plugin looks for them; an .ini and a log of an earlier run go. The path to
// load, or empty with the reason printed.
std::wstring InstallIntoGameFolder(const std::wstring& fileName) {
  std::wstring folder = simwine::Wide(gOptions.gameDir);
  if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    Fatal("cannot create the game folder, error ",
          std::to_string(GetLastError()) + ": " + gOptions.gameDir);
    return L"";
  }
  std::wstring plugin = folder + L"\\" + fileName;
  if (!CopyFileW(simwine::Wide(gOptions.plugin).c_str(), plugin.c_str(), FALSE)) {
    Fatal("cannot copy the plugin into the game folder, error ",
          std::to_string(GetLastError()) + ": " + gOptions.plugin);
    return L"";
  }
  std::wstring settings = WithoutExtension(plugin) + L".ini";
  DeleteFileW((WithoutExtension(plugin) + L".log").c_str());
  if (gOptions.settings.empty()) {
    DeleteFileW(settings.c_str());
  } else if (!CopyFileW(simwine::Wide(gOptions.settings).c_str(), settings.c_str(), FALSE)) {
    Fatal("cannot copy the settings file into the game folder, error ",
          std::to_string(GetLastError()) + ": " + gOptions.settings);
    return L"";
  }
  return plugin;
}

// Loads the plugin as the host's loader would, checks what its attach registered and hands it
// the virtual clock; nullptr when the library does not load.
HMODULE LoadPlugin(const std::wstring& path) {
  HMODULE plugin = LoadLibraryW(path.c_str());
  if (plugin == nullptr) {
    Fatal("cannot load the plugin, error ",
          std::to_string(GetLastError()) + ": " + simwine::Utf8(path));
    return nullptr;
  }
  uint64_t pluginModule = reinterpret_cast<uintptr_t>(plugin);
  if (gHost->registeredModule() != pluginModule) {
    gHost->fail(("after loading, the registered module is " + Hex(gHost->registeredModule()) +
                 ", but the plugin was loaded at " + Hex(pluginModule))
                    .c_str());
  }
  if (!HostImportsResolve(plugin, gHostModule)) StopWithoutUnloading();
  // The plugin reads the clock only from its script, so the slot is rebound before the
  // first frame runs it.
  if (!simwine::PatchImport(plugin, "KERNEL32.dll", "GetTickCount64",
                            reinterpret_cast<const void*>(gHost->tickCount64))) {
    gHost->fail("the plugin does not import KERNEL32's GetTickCount64: no virtual clock");
  }
  return plugin;
}

// FreeLibrary runs the plugin's detach, which must unregister its script; the library's count
// drops to zero, so Windows unmaps it and a load maps it afresh with zeroed statics.
void UnloadPlugin(HMODULE& plugin, const std::wstring& path) {
  if (plugin == nullptr) return;
  const uint64_t module = reinterpret_cast<uintptr_t>(plugin);
  FreeLibrary(plugin);
  plugin = nullptr;
  if (gHost->scriptRegistered(module)) {
    gHost->fail("the plugin was unloaded, but its script is still registered");
  }
  if (GetModuleHandleW(path.c_str()) != nullptr) {
    gHost->fail("the plugin is still mapped after FreeLibrary: a reload would keep its statics");
  }
}

void UnloadPlugin() { UnloadPlugin(gPlugin, gPluginPath); }

void LoadPluginAgain() {
  gPlugin = LoadPlugin(gPluginPath);
  if (gPlugin == nullptr) gHost->fail("the plugin did not load again");
}

std::string LogPath(const std::wstring& plugin) {
  return simwine::Utf8(WithoutExtension(plugin) + L".log");
}
std::string LogPath() { return LogPath(gPluginPath); }

// Without a scenario nothing shows the log as it grows: its lines come at the end.
void PrintLog(const std::wstring& plugin) {
  std::string log;
  if (!ReadFile(LogPath(plugin), &log)) return;
  std::fprintf(stderr, "camp_runner: the plugin's log %s:\n%s", LogPath(plugin).c_str(),
               log.c_str());
  if (!log.empty() && log.back() != '\n') std::fputc('\n', stderr);
}

// The two copies in turn, so that each one's camp must outlive the other's unloads and loads:
// the copy's first start comes while the first copy's camp waits for it in the process, and
// each copy's second start must find its own camp, not the other's. The log of each load is
// printed at its unload.
void PlayTwoCopies(uint64_t framesPerStep) {
  struct Step {
    bool copy;  // which of the two
    bool load;  // load, else unload
  };
  constexpr Step kSteps[] = {{false, false}, {true, true},  {false, true}, {true, false},
                             {true, true},   {true, false}, {false, false}};
  gHost->runFrames(framesPerStep);
  for (const Step& step : kSteps) {
    HMODULE& module = step.copy ? gCopy : gPlugin;
    const std::wstring& path = step.copy ? gCopyPath : gPluginPath;
    if (step.load) {
      module = LoadPlugin(path);
      if (module == nullptr) gHost->fail("a copy of the plugin did not load");
    } else {
      UnloadPlugin(module, path);
      // Each load of a copy starts its log afresh: what this load wrote is shown now.
      PrintLog(path);
    }
    gHost->runFrames(framesPerStep);
  }
}

int Finish(const simwine::RunnerOptions& options) {
  size_t failures = gHost->failureCount();
  uint64_t clockReads = gHost->clockReads();
  gHost->stop();
  for (std::FILE* out : {gTrace, gEvents}) {
    if (out == nullptr) continue;
    std::fflush(out);
    if (out != stdout) std::fclose(out);
  }

  std::fprintf(stderr,
               "camp_runner: %" PRIu64 " frames, clock from %" PRIu64 " ms, %" PRIu32
               " ms a frame; the plugin read the clock %" PRIu64 " times\n",
               options.frames, options.clockStartMs, options.frameStepMs, clockReads);
  gSummary.Print(stderr);
  return failures == 0 ? 0 : 1;
}

}  // namespace

// A plain run of options.frames frames, the scenes folder's files saved and removed at their
// frames on the way; false, with the reason printed, when a file cannot be.
bool RunSavingSceneFiles(const simwine::RunnerOptions& options) {
  const std::wstring scenes = simwine::Wide(options.gameDir) + L"\\CampScene\\scenes\\";
  uint64_t ran = 0;
  FILETIME started;
  GetSystemTimeAsFileTime(&started);
  uint64_t saves = 0;
  for (const simwine::RunnerOptions::SceneFileChange& change : options.sceneChanges) {
    const uint64_t until = change.frame < options.frames ? change.frame : options.frames;
    gHost->runFrames(until - ran);
    ran = until;
    const std::wstring file = scenes + simwine::Wide(change.name);
    if (change.source.empty()) {
      if (!DeleteFileW(file.c_str())) {
        Fatal("cannot remove the scene file, error ",
              std::to_string(GetLastError()) + ": " + change.name);
        return false;
      }
      continue;
    }
    // Written anew rather than copied, which would keep the source's write time: a save is a
    // write now.
    std::string bytes;
    std::FILE* saved = nullptr;
    if (!ReadFile(change.source, &bytes) || (saved = _wfopen(file.c_str(), L"wb")) == nullptr) {
      Fatal("cannot save the scene file: ", change.source);
      return false;
    }
    const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), saved) == bytes.size();
    if (std::fclose(saved) != 0 || !whole) {
      Fatal("cannot write the scene file: ", change.name);
      return false;
    }
    // Two saves of one size a few milliseconds apart can carry the same write time where the
    // file system keeps coarse times; a player's saves never come that close. Each save here
    // is stamped a second after the one before, so the plugin's look tells every one apart.
    ++saves;
    ULARGE_INTEGER stamp;
    stamp.LowPart = started.dwLowDateTime;
    stamp.HighPart = started.dwHighDateTime;
    stamp.QuadPart += saves * 10000000ull;  // FILETIME counts 100 ns
    const FILETIME written{stamp.LowPart, stamp.HighPart};
    HANDLE handle = CreateFileW(file.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool stamped =
        handle != INVALID_HANDLE_VALUE && SetFileTime(handle, nullptr, nullptr, &written);
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    if (!stamped) {
      Fatal("cannot set the scene file's write time: ", change.name);
      return false;
    }
  }
  gHost->runFrames(options.frames - ran);
  return true;
}

// The stand-in host calls this from its entry point with the table that drives it.
extern "C" __declspec(dllexport) void ConnectScriptHost(const simwine::HostControl* control) {
  gHost = control;
}

int main() {
  simwine::RunnerOptions& options = gOptions;
  std::string error;
  if (!simwine::ParseRunnerOptions(simwine::Utf8Arguments(), &options, &error)) {
    std::fprintf(stderr, "camp_runner: %s\n%s", error.c_str(), simwine::kRunnerUsage);
    return 2;
  }
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  SetUnhandledExceptionFilter(ReportCrash);

  if (options.traceFile != "none") {
    gTrace = OpenOutput(options.traceFile);
    if (gTrace == nullptr) return Fatal("cannot write the trace to ", options.traceFile);
  }
  std::string scenarioText;
  if (!options.scenario.empty()) {
    if (!ReadFile(options.scenario, &scenarioText)) {
      return Fatal("cannot read the scenario ", options.scenario);
    }
    gEvents = options.events.empty() ? nullptr : OpenOutput(options.events);
    if (!options.events.empty() && gEvents == nullptr) {
      return Fatal("cannot write the events to ", options.events);
    }
  }
  const std::wstring pluginName = FileName(simwine::Wide(options.plugin));
  gPluginPath =
      options.gameDir.empty() ? simwine::Wide(options.plugin) : InstallIntoGameFolder(pluginName);
  if (gPluginPath.empty()) return 1;
  if (!options.copyName.empty()) {
    gCopyPath = InstallIntoGameFolder(simwine::Wide(options.copyName));
    if (gCopyPath.empty()) return 1;
    if (gCopyPath == gPluginPath)
      return Fatal("the copy's name is the plugin's: ", options.copyName);
  }

  gHostModule = LoadLibraryW(BesideThisProgram(L"ScriptHookRDR2.dll").c_str());
  if (gHostModule == nullptr) {
    return Fatal("cannot load the stand-in ScriptHookRDR2.dll, error ",
                 std::to_string(GetLastError()));
  }
  if (gHost == nullptr) return Fatal("the stand-in host did not connect", "");
  if (options.scenario.empty()) {
    gHost->start(options.clockStartMs, options.frameStepMs, WriteTraceLine);
  } else {
    gHost->setPluginLoader(UnloadPlugin, LoadPluginAgain, LogPath().c_str());
    char message[512] = {};
    if (!gHost->startScenario(scenarioText.c_str(), options.scenario.c_str(), WriteTraceLine,
                              WriteEventLine, message, sizeof message)) {
      std::fprintf(stderr, "camp_runner: %s\n", message);
      return 2;
    }
  }

  gPlugin = LoadPlugin(gPluginPath);
  if (gPlugin == nullptr) return 1;
  if (!options.copyName.empty()) {
    PlayTwoCopies(options.frames);
  } else if (options.scenario.empty()) {
    if (!RunSavingSceneFiles(options)) return 1;
    UnloadPlugin();
    PrintLog(gPluginPath);
  } else {
    // The scenario's end unloads the plugin through UnloadPlugin.
    options.frames = gHost->playScenario(options.spanMs, options.pictureDir.c_str());
  }
  return Finish(options);
}
