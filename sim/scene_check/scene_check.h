#pragma once

// camp_sim --check: a scene file checked before the game. First exactly what the plugin would
// log of it; then, beyond what the plugin can know, a warning for each model, scenario, prop
// set and control that is not in the game's lists (data/game-names), with the nearest known
// name. The lists are incomplete, so a warning never refuses a scene.

#include <ostream>
#include <string>

namespace campsim {

// Prints the messages and warnings for the scene file at path to out; the lists are read from
// gameNamesDir. Returns the exit status: 1 when the plugin would skip the scene, 0 otherwise
// (warnings or not), 2 when the file cannot be read.
int CheckSceneFile(const std::string& path, const std::string& gameNamesDir, std::ostream& out);

}  // namespace campsim
