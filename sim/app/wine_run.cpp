/*
 * Runs the Windows runner as a child process and waits for it. RunUnderWine first checks for the
 * files it needs, then builds the argument list with paths rewritten for Wine, and forks. The
 * child sets up its environment and turns into Wine, while the parent converts the wait status
 * into the return value.
 */
#include "sim/app/wine_run.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "sim/app/game_folder.h"

namespace campsim {
namespace {

constexpr const char* kWine = "/usr/lib/wine/wine64";

// realpath resolves only what exists, and a trace file may not exist yet. Such a path is kept if
// it starts with a slash, else joined to the working folder: "out/t" in "/work" gives
// "/work/out/t".
std::string Absolute(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) != nullptr) return resolved;
  if (!path.empty() && path[0] == '/') return path;
  char cwd[PATH_MAX];
  return std::string(getcwd(cwd, sizeof cwd) != nullptr ? cwd : ".") + "/" + path;
}

std::string WinePath(const std::string& path) { return "Z:" + Absolute(path); }

bool Exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

}  // namespace

int RunUnderWine(const AppOptions& options, const std::string& scenarioPath,
                 const std::string& settingsFile, const std::string& windowsBuild,
                 std::string* error) {
  std::string runner = windowsBuild + "/sim/wine/camp_runner.exe";
  std::string plugin = windowsBuild + "/CampScene.asi";
  for (const std::string& needed : {std::string(kWine), runner, plugin}) {
    if (!Exists(needed)) {
      *error = "--wine needs " + needed + " (build the windows preset first)";
      return -1;
    }
  }
  std::vector<std::string> args = {
      kWine,        runner,
      "--scenario", WinePath(scenarioPath),
      "--plugin",   WinePath(plugin),
      "--events",   "-",
      "--trace",    options.traceFile.empty() ? "none" : WinePath(options.traceFile)};
  args.push_back("--game-dir");
  args.push_back(WinePath(GameFolderIn(options.outDir).dir));
  if (!settingsFile.empty()) {
    if (!Exists(settingsFile)) {
      *error = "cannot read the settings file " + settingsFile;
      return -1;
    }
    args.push_back("--settings");
    args.push_back(WinePath(settingsFile));
  }
  // Zero means to the scenario's end, which is asked for by leaving the option out.
  if (options.spanMs != 0) {
    args.push_back("--span-ms");
    args.push_back(std::to_string(options.spanMs));
  }
  if (options.pictures) {
    args.push_back("--pictures");
    args.push_back(WinePath(options.outDir));
  }

  pid_t child = fork();
  if (child < 0) {
    *error = "cannot start Wine";
    return -1;
  }
  if (child == 0) {
    // From here on only the child runs this, so the variables set below do not reach camp_sim's
    // own environment.
    std::string prefix = Absolute(windowsBuild) + "/wineprefix";
    mkdir(prefix.c_str(), 0755);
    setenv("WINEPREFIX", prefix.c_str(), 1);
    setenv("WINEDEBUG", "-all", 1);
    setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    // Wine reads the arguments in the locale's character set: the game folder's name is UTF-8.
    setenv("LC_ALL", "C.UTF-8", 1);
    // These pointers lead into the strings of args, which must stay unchanged until execv. The
    // null pointer marks the end of the list.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(kWine, argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and the stdio buffers copied
    // from the parent, which would otherwise be written twice.
    _exit(127);
  }
  int status = 0;
  // A child ended by a signal has no exit status to pass on, so it counts as a failure.
  if (waitpid(child, &status, 0) < 0 || !WIFEXITED(status)) {
    *error = "Wine did not exit normally";
    return -1;
  }
  return WEXITSTATUS(status);
}

}  // namespace campsim
