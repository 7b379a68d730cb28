#pragma once

// Reads a scenario file. The format, one statement a line ('#' starts a comment outside
// double quotes):
//   set NAME VALUE          a world setting (see ScenarioFormatHelp)
//   settings FILE           the plugin's settings file, beside the scenario unless absolute
//   at H:MM:SS ACTION       a player action at that game time; times never go back
//   end H:MM:SS             the end of the run; exactly once, after every action
//   cast ...                a character or prompt label of the cast (see cast.h), before the
//                           first action
// ACTION is one of: target ROLE | target nothing | hold "LABEL" | hold control INPUT_NAME MS |
// kill target | kill player | remove ROLE | load save | reload plugin | clock H:MM |
// weather NAME | move X Y Z | ride X Y Z. The roles and labels are the cast's: the one given and
// the file's cast lines.

#include <string>

#include "sim/scenario/scenario.h"

namespace campsim {

// False when the text is malformed, with every error of it in *error, one a line, each of the
// form "FILE:LINE: expected ..., got ..." (at most 20, then a line counting the rest); the
// scenario is then not to be run. Bytes that cannot be shown come out as \xNN.
bool ParseScenario(const std::string& text, const std::string& fileName, const Cast& cast,
                   Scenario* scenario, std::string* error);
// With only the cast the text's cast lines give: the Wine stand-in's way.
bool ParseScenario(const std::string& text, const std::string& fileName, Scenario* scenario,
                   std::string* error);
// Reads the file first; a file that is missing or cannot be read is said as such ("FILE: no
// such scenario file", "FILE: cannot read the scenario file: REASON").
bool LoadScenarioFile(const std::string& path, const Cast& cast, Scenario* scenario,
                      std::string* error);

// The format explained, for --help, with the roles and labels of this cast.
std::string ScenarioFormatHelp(const Cast& cast);

}  // namespace campsim
