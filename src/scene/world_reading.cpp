/*
 * Gathers the asked-for parts of the world into one shared reading that callers view by reference.
 */
#include "scene/world_reading.h"

#include "game/natives.h"
#include "scene/entity_distance.h"

namespace {

WorldReading gReading;

}  // namespace

// A part not needed keeps its earlier value and flag, so parts can differ in age.
void TakeWorldReading(const ReadingNeeds& needs) {
  if (needs.hour) {
    gReading.hour = GetClockHours();
    gReading.hourRead = true;
  }
  if (needs.weather) {
    gReading.weather = GetCurrentWeatherState().type;
    gReading.weatherRead = true;
  }
  if (needs.place) {
    gReading.player = PlaceOf(PlayerPedId());
    gReading.placeRead = true;
  }
}

void ForgetWorldReading() { gReading = WorldReading{}; }

// The reference shows later readings too; copy it to keep one.
const WorldReading& LastWorldReading() { return gReading; }
