#pragma once

// Reads a scenario file. The format, one statement a line ('#' starts a comment):
//   set NAME VALUE          a world setting (see ScenarioFormatHelp)
//   settings FILE           the plugin's settings file, beside the scenario unless absolute
//   at H:MM:SS ACTION       a player action at that game time; times never go back
//   end H:MM:SS             the end of the run; exactly once, after every action
// ACTION is one of: target ROLE | target nothing | hold "LABEL" | hold control INPUT_NAME MS |
// kill target | kill player | remove ROLE | load save | reload plugin.

#include <string>

#include "sim/scenario/scenario.h"

namespace campsim {

// False with "FILE:LINE: expected ..., got ..." in *error when the text is malformed; the
// scenario is then not to be run.
bool ParseScenario(const std::string& text, const std::string& fileName, Scenario* scenario,
                   std::string* error);
// Reads the file first; a file that cannot be read is an error of the same form (line 0).
bool LoadScenarioFile(const std::string& path, Scenario* scenario, std::string* error);

// The format explained, for --help.
std::string ScenarioFormatHelp();

}  // namespace campsim
