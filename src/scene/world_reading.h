#pragma once

// What the plugin last read of the world around its scenes: the game's hour, its weather and
// where the player stands. Read at most once a second for every scene together, and only what
// some scene asks about, so a scene that asks nothing of the world (the built-in camp) costs not
// one call more; between two readings every condition is tested against the last one.

#include <cstdint>

#include "game/types.h"

struct WorldReading {
  bool hourRead;  // this start has read the hour: until then no hours window holds
  int32_t hour;   // as the game answered, 0 to 23 when it answers sensibly
  bool weatherRead;
  Hash weather;  // the type the weather is now, not the one it is turning into
  bool placeRead;
  Vector3 player;  // as the game answered, NaN too
};

// What the next reading is to take.
struct ReadingNeeds {
  bool hour;
  bool weather;
  bool place;
};

// Reads what needs asks for, once each: GetClockHours, GetCurrentWeatherState, and the player's
// ped and its place; what is not asked for keeps its last reading.
void TakeWorldReading(const ReadingNeeds& needs);
// At each start of the script: nothing is known of the world until it is read again.
void ForgetWorldReading();
const WorldReading& LastWorldReading();
