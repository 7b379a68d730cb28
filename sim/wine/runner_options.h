#pragma once

// The runner's command line.

#include <cstdint>
#include <string>
#include <vector>

namespace simwine {

struct RunnerOptions {
  uint64_t frames = 300;
  uint32_t frameStepMs = 33;
  uint64_t clockStartMs = 1000000;
  std::string traceFile = "-";  // "-": standard output
  std::string plugin = "CampScene.asi";
  // A scenario file played instead of a plain run of --frames frames.
  std::string scenario;
  uint64_t spanMs = 0;     // 0: to the scenario's end
  std::string events;      // where a scenario's camp events go ("-": standard output)
  std::string pictureDir;  // where a scenario's pictures go; empty: none
  // A game folder: the plugin is copied in and loaded from there, with the settings file (if
  // any) beside it as its .ini. Empty: the plugin is loaded where it lies.
  std::string gameDir;
  std::string settings;
  // A second copy of the plugin, installed beside the first in the game folder under this
  // file name with the same settings. Without a scenario the two are then loaded and unloaded
  // in turn (TwoCopiesRun), --frames frames after each step. Empty: one copy.
  std::string copyName;
  // Scene files saved or removed while the script runs, in the game folder's CampScene\scenes\,
  // in the order of their frames (a plain run only).
  struct SceneFileChange {
    uint64_t frame;
    std::string name;    // the file's name in the scenes folder
    std::string source;  // the file whose bytes it gets; empty: the file is removed
  };
  std::vector<SceneFileChange> sceneChanges;
};

extern const char* const kRunnerUsage;

// False, with a reason in *error, for an unknown option or a value that is not a number.
// Arguments are UTF-8.
bool ParseRunnerOptions(const std::vector<std::string>& arguments, RunnerOptions* options,
                        std::string* error);

}  // namespace simwine
