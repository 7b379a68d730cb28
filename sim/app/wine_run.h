#pragma once

// Runs a scenario against the Windows build: camp_runner.exe under Wine, with its own prefix
// in the Windows build folder, the plugin CampScene.asi from there, and the paths handed
// over as Wine sees them (Z: is the Linux root).

#include <string>

#include "sim/app/app_options.h"

namespace campsim {

// The runner copies the plugin (and settingsFile, unless empty, as its .ini) into the game
// folder under the output folder and loads it from there.
// The runner's exit status, or -1 with a reason in *error when it could not be started.
int RunUnderWine(const AppOptions& options, const std::string& scenarioPath,
                 const std::string& settingsFile, const std::string& windowsBuild,
                 std::string* error);

}  // namespace campsim
