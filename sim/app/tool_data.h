#pragma once

// What camp_sim reads besides the files it is given: the scenario played when none is named, the
// game's name lists --check warns by, and the Windows build --wine runs. A build in the
// repository reads them where the repository keeps them; camp_sim.exe from the release zip
// reads the copies the zip puts in CampScene/camp_sim/ beside it.

#include <string>

namespace campsim {

std::string DefaultScenarioPath();
std::string GameNamesDir();
// Empty where there is no --wine (camp_sim.exe is itself the Windows build).
std::string DefaultWindowsBuildDir();

}  // namespace campsim
