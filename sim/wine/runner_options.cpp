/*
 * Turns the command line into RunnerOptions in one pass over name and value pairs, then checks the
 * rules that span several options. Parsing stops at the first error, with the reason in *error and
 * the options read so far already stored, so the caller must not rely on them after a false. A
 * repeated option keeps its last value.
 */
#include "sim/wine/runner_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace simwine {

const char* const kRunnerUsage =
    "usage: camp_runner [--frames N] [--frame-step MS] [--clock-start MS] [--trace FILE|-]\n"
    "                   [--plugin PATH]\n"
    "       camp_runner --scenario FILE [--span-ms MS] [--events FILE|-] [--pictures DIR]\n"
    "                   [--trace FILE|-|none] [--plugin PATH]\n"
    "       either with [--game-dir DIR] [--settings FILE]\n"
    "       camp_runner --game-dir DIR --copy NAME [--frames N] [--settings FILE] ...\n"
    "Loads the stand-in ScriptHookRDR2.dll beside this program, then the plugin (default\n"
    "CampScene.asi), runs its script for N frames on a virtual clock that starts at MS and\n"
    "moves MS per frame, unloads it and writes the host's trace (default: standard output;\n"
    "none: no trace). With a scenario file, the scenario sets the clock and the world and\n"
    "the run plays its actions to its end (or MS of game time), writing the camp's events\n"
    "and pictures as camp_sim does, among them the lines of the plugin's log (without a\n"
    "scenario they are printed at the end). With a game folder, the plugin is copied into it\n"
    "and loaded from there, its settings file beside it as its .ini. With --copy, a second\n"
    "copy goes in beside it as NAME, and the two are loaded and unloaded in turn, N frames\n"
    "after each step: the first loaded; it unloaded and the copy loaded; the first loaded\n"
    "again; the copy unloaded and loaded again; both unloaded. Each load's log is printed\n"
    "at its unload. Paths are UTF-8.\n";

namespace {

// Takes plain decimal digits from 0 to max, and leaves *value untouched on failure.
bool ParseNumber(const char* text, uint64_t max, uint64_t* value) {
  // strtoull itself would skip leading spaces and accept a sign, turning "-1" into
  // 18446744073709551615; this test refuses both, and an empty text too.
  if (*text < '0' || *text > '9') return false;
  // strtoull reports overflow through errno but does not clear it on success, so an older error
  // would otherwise refuse a good number.
  errno = 0;
  char* end = nullptr;
  unsigned long long parsed = std::strtoull(text, &end, 10);
  // The end test refuses trailing text: "33ms" stops at the m.
  if (errno != 0 || *end != '\0' || parsed > max) return false;
  *value = parsed;
  return true;
}

}  // namespace

bool ParseRunnerOptions(const std::vector<std::string>& arguments, RunnerOptions* options,
                        std::string* error) {
  for (size_t i = 1; i < arguments.size(); ++i) {
    const char* name = arguments[i].c_str();
    // Every option takes a value, so a name in last place is an error, reported before the name
    // itself is looked at.
    if (i + 1 >= arguments.size()) {
      *error = std::string("missing value after ") + name;
      return false;
    }
    const char* value = arguments[++i].c_str();
    uint64_t number = 0;
    bool ok = true;
    if (std::strcmp(name, "--frames") == 0) {
      ok = ParseNumber(value, UINT64_MAX, &options->frames);
    } else if (std::strcmp(name, "--frame-step") == 0) {
      // The UINT32_MAX limit keeps the cast below exact: 4294967296 is refused here, where the
      // cast would make it 0.
      ok = ParseNumber(value, UINT32_MAX, &number);
      options->frameStepMs = static_cast<uint32_t>(number);
    } else if (std::strcmp(name, "--clock-start") == 0) {
      ok = ParseNumber(value, UINT64_MAX, &options->clockStartMs);
    } else if (std::strcmp(name, "--trace") == 0) {
      options->traceFile = value;
    } else if (std::strcmp(name, "--plugin") == 0) {
      options->plugin = value;
    } else if (std::strcmp(name, "--scenario") == 0) {
      options->scenario = value;
    } else if (std::strcmp(name, "--span-ms") == 0) {
      ok = ParseNumber(value, UINT64_MAX, &options->spanMs);
    } else if (std::strcmp(name, "--events") == 0) {
      options->events = value;
    } else if (std::strcmp(name, "--pictures") == 0) {
      options->pictureDir = value;
    } else if (std::strcmp(name, "--game-dir") == 0) {
      options->gameDir = value;
    } else if (std::strcmp(name, "--settings") == 0) {
      options->settings = value;
    } else if (std::strcmp(name, "--copy") == 0) {
      options->copyName = value;
    } else {
      *error = std::string("unknown option ") + name;
      return false;
    }
    if (!ok) {
      *error = std::string("not a number for ") + name + ": " + value;
      return false;
    }
  }
  // Checked after the loop so that the options may come in any order.
  if (!options->copyName.empty() && (options->gameDir.empty() || !options->scenario.empty())) {
    *error = "--copy needs --game-dir and no --scenario";
    return false;
  }
  // The colon is refused along with both slashes because "C:x.asi" names a drive without either;
  // an empty name passes, as it means one copy.
  if (options->copyName.find_first_of("/\\:") != std::string::npos) {
    *error = "--copy takes a file name, not a path: " + options->copyName;
    return false;
  }
  return true;
}

}  // namespace simwine
