#pragma once

// camp_sim's command line.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/scenario/cast.h"

namespace campsim {

struct AppOptions {
  std::string scenario;  // empty: the default scenario
  uint64_t spanMs = 0;   // 0: to the scenario's end
  std::string outDir = "camp_sim_out";
  bool pictures = true;
  std::string traceFile;  // empty: no trace
  bool quiet = false;
  bool wine = false;
  std::string windowsBuild;  // empty: the default Windows build folder
  std::string settings;      // the plugin's settings file; empty: the scenario's, if any
  // --check: the scene files and folders to check together instead of playing; every path
  // after the first --check is one.
  std::vector<std::string> checkPaths;
  int32_t language = -1;            // --language: the index of the code whose texts --check shows
  std::string listKind;             // --list: the game's list of names to print instead of playing
  std::string listFilter;           // the word after --list KIND: only names holding it
  std::vector<std::string> scenes;  // --scene: modders' scenes put beside the plugin
  bool alone = false;               // --alone: the built-in camp turned off by the settings
  bool help = false;
};

// False with a reason in *error for an unknown option or a bad value.
bool ParseAppOptions(int argc, char** argv, AppOptions* options, std::string* error);
// The help, with the roles and labels of this cast (the run's as the options give it).
std::string AppUsage(const std::string& defaultScenario, const std::string& defaultWindowsBuild,
                     const Cast& cast);

}  // namespace campsim
