/*
 * Turns the command line into a RunnerOptions in one pass over name and value pairs, then checks
 * the combinations that must not occur together. Each value goes into the caller's options as it
 * is read, so fields not named keep their defaults, and after a false return the struct may be
 * partly filled. Two helpers do the strict reading: one for plain decimal numbers, one for the
 * three-part scene change. Parsing stops at the first problem, and that one alone is reported.
 */
#include "sim/wine/runner_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace simwine {

// The option names stand here and again in the comparisons of ParseRunnerOptions, so a new option
// has to be added in both places.
const char* const kRunnerUsage =
    "usage: camp_runner [--frames N] [--frame-step MS] [--clock-start MS] [--trace FILE|-]\n"
    "                   [--plugin PATH]\n"
    "       camp_runner --scenario FILE [--span-ms MS] [--events FILE|-] [--pictures DIR]\n"
    "                   [--trace FILE|-|none] [--plugin PATH]\n"
    "       either with [--game-dir DIR] [--settings FILE]\n"
    "       camp_runner --game-dir DIR --copy NAME [--frames N] [--settings FILE] ...\n"
    "       camp_runner --game-dir DIR [--scene-at FRAME,NAME,FILE|-]... [--frames N] ...\n"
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
    "at its unload. With --scene-at, at that frame the scenes folder's file NAME gets the\n"
    "bytes of FILE (\"-\": it is removed), as a modder saves while the game runs. Paths\n"
    "are UTF-8.\n";

namespace {

// FRAME,NAME,FILE with FILE "-" for a removal; false when it is not that.
bool ParseSceneChange(const std::string& text, RunnerOptions::SceneFileChange* change) {
  // Only the first two commas separate, so FILE may itself contain commas while NAME cannot. In
  // "120,a.ini,-" they lie at 3 and 9, which gives frame 120, name "a.ini" and source "-". An
  // empty NAME or FILE is refused here, an empty FRAME further down.
  const size_t first = text.find(',');
  const size_t second = first == std::string::npos ? first : text.find(',', first + 1);
  if (second == std::string::npos || second == first + 1 || second + 1 >= text.size()) {
    return false;
  }
  const std::string frame = text.substr(0, first);
  char* end = nullptr;
  errno = 0;
  change->frame = std::strtoull(frame.c_str(), &end, 10);
  // strtoull skips leading blanks and accepts a sign, so the first character must be a digit; *end
  // catches trailing text such as "12x", and errno a number beyond 64 bits.
  if (frame.empty() || errno != 0 || *end != '\0' || frame[0] < '0' || frame[0] > '9') {
    return false;
  }
  change->name = text.substr(first + 1, second - first - 1);
  change->source = text.substr(second + 1);
  // From here on an empty source means removal, which cannot be confused with a missing FILE
  // because that was refused above.
  if (change->source == "-") change->source.clear();
  // A separator or drive colon would make the name a path leading out of the scenes folder.
  return change->name.find_first_of("/\\:") == std::string::npos;
}

// Accepts decimal digits only, from 0 to max, and leaves *value alone on failure. Without the
// first test "-1" would pass, since strtoull wraps it to the largest 64-bit number.
bool ParseNumber(const char* text, uint64_t max, uint64_t* value) {
  if (*text < '0' || *text > '9') return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long parsed = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0' || parsed > max) return false;
  *value = parsed;
  return true;
}

}  // namespace

bool ParseRunnerOptions(const std::vector<std::string>& arguments, RunnerOptions* options,
                        std::string* error) {
  // Starts at 1 because the first argument is the program's own name.
  for (size_t i = 1; i < arguments.size(); ++i) {
    const char* name = arguments[i].c_str();
    // Every option takes a value, so this test comes before the name is looked at: an unknown
    // option in last place is reported as lacking its value.
    if (i + 1 >= arguments.size()) {
      *error = std::string("missing value after ") + name;
      return false;
    }
    // The next argument is taken whatever it looks like, even when it begins with dashes.
    const char* value = arguments[++i].c_str();
    uint64_t number = 0;
    bool ok = true;
    if (std::strcmp(name, "--frames") == 0) {
      ok = ParseNumber(value, UINT64_MAX, &options->frames);
    } else if (std::strcmp(name, "--frame-step") == 0) {
      // Read through a 64-bit local with the 32-bit limit, so 4294967296 is refused instead of
      // being cut to 0 by the cast.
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
    } else if (std::strcmp(name, "--scene-at") == 0) {
      RunnerOptions::SceneFileChange change;
      if (!ParseSceneChange(value, &change)) {
        *error = std::string("--scene-at takes FRAME,NAME,FILE or FRAME,NAME,-: ") + value;
        return false;
      }
      // Equal frames are allowed, so several files can change in one frame; after frame 10,
      // another 10 passes and 9 is refused.
      if (!options->sceneChanges.empty() && change.frame < options->sceneChanges.back().frame) {
        *error = std::string("--scene-at frames go in order: ") + value;
        return false;
      }
      options->sceneChanges.push_back(change);
    } else {
      *error = std::string("unknown option ") + name;
      return false;
    }
    if (!ok) {
      *error = std::string("not a number for ") + name + ": " + value;
      return false;
    }
  }
  // The combinations are checked after the loop, so the order of the options on the command line
  // does not matter.
  if (!options->copyName.empty() && (options->gameDir.empty() || !options->scenario.empty())) {
    *error = "--copy needs --game-dir and no --scenario";
    return false;
  }
  if (!options->sceneChanges.empty() &&
      (options->gameDir.empty() || !options->scenario.empty() || !options->copyName.empty())) {
    *error = "--scene-at needs --game-dir, and no --scenario or --copy";
    return false;
  }
  if (options->copyName.find_first_of("/\\:") != std::string::npos) {
    *error = "--copy takes a file name, not a path: " + options->copyName;
    return false;
  }
  return true;
}

}  // namespace simwine
