#pragma once

// The game's weather types by name (data/game-names/weather.tsv, built in) and back: a scenario
// names a weather as a modder would, the narration says it the same way.

#include <cstdint>
#include <string>

namespace campsim {

// The list's spelling and the hash the game knows the weather by; false for a name the list
// lacks. Case does not matter, as the game hashes names lower-cased.
bool FindWeather(const std::string& name, std::string* spelling, uint32_t* hash);
// The list's name for a hash, or the hash as 0xHHHHHHHH when the list lacks it.
std::string WeatherName(uint32_t hash);
// Every name of the list, comma-separated, for a message.
std::string WeatherNames();

}  // namespace campsim
