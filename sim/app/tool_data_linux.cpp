/*
 * Returns paths compiled in as build macros, so nothing is looked up at run time.
 */
#include "sim/app/tool_data.h"

namespace campsim {

std::string DefaultScenarioPath() { return CAMP_SIM_DEFAULT_SCENARIO; }
std::string GameNamesDir() { return CAMP_GAME_NAMES_DIR; }
std::string DefaultWindowsBuildDir() { return CAMP_WINDOWS_BUILD_DIR; }

}  // namespace campsim
