/*
 * Finds a weather in the built-in list by name, and a name from its hash by hashing each listed
 * name until one matches.
 */
#include "sim/scenario/weather_names.h"

#include <cstdio>

#include "sim/joaat.h"
#include "text/game_names.h"

namespace campsim {

bool FindWeather(const std::string& name, std::string* spelling, uint32_t* hash) {
  const char* found = FindName(kKnownWeather, name.data(), name.size());
  // Neither output is touched for an unknown name.
  if (found == nullptr) return false;
  *spelling = found;
  *hash = sim::Joaat(found);
  return true;
}

std::string WeatherName(uint32_t hash) {
  for (size_t i = 0; i < kKnownWeather.count; ++i) {
    if (sim::Joaat(kKnownWeather.names[i]) == hash) return kKnownWeather.names[i];
  }
  // Room for 0x, eight digits and the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", hash);
  return text;
}

std::string WeatherNames() {
  std::string names;
  for (size_t i = 0; i < kKnownWeather.count; ++i) {
    names += std::string(names.empty() ? "" : ", ") + kKnownWeather.names[i];
  }
  return names;
}

}  // namespace campsim
