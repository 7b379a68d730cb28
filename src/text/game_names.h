#pragma once

// The game's names the plugin can check a player's text against. The build writes each list
// from its file in data/game-names (cmake/game_name_table.cmake); those files are incomplete,
// so a name missing from a list is worth a word in the log, never a refusal.

#include "text/name_list.h"

// data/game-names/controls.tsv: the controls ("INPUT_...") a prompt can be bound to.
extern const NameList kKnownControls;
// data/game-names/weather.tsv: the weather types ("RAIN", "THUNDERSTORM", ...).
extern const NameList kKnownWeather;
