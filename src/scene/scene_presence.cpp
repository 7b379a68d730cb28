/*
 * Decides from one reading of the world whether a scene belongs in it, and whether the player
 * could see what it has made. AddReadingNeeds gathers what must be read, PresenceHolds tests the
 * reading against the scene's conditions, and SeenFromPlayer measures to the things made. A
 * reading that failed counts as a condition not met.
 */
#include "scene/scene_presence.h"

#include <cmath>

#include "scene/entity_distance.h"

namespace {

constexpr int32_t kHoursInDay = 24;

// In 3D, as the game measures it; NaN stays NaN, and every comparison with it is false.
float Between(const Vector3& a, const Vector3& b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  const float dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool WeatherIsOneOf(const PresenceDefinition& present, Hash weather) {
  for (int32_t i = 0; i < present.weatherCount && i < kMaxPresentWeathers; ++i) {
    if (present.weathers[i] == weather) return true;
  }
  return false;
}

bool SeenAt(const Vector3& place, const Vector3& player) {
  // Negated on purpose: a NaN distance counts as seen, which a plain <= would turn into unseen.
  return !(Between(place, player) > kLeaveUnseenMetres);
}

// Whatever the handle names now: a stranger the game gave the number to keeps the scene a
// moment longer, which deletes nothing, while one of the scene's own is never deleted in view.
bool SeenAny(const Entity* handles, int count, const Hash* models, const Vector3& player) {
  for (int i = 0; i < count; ++i) {
    if (handles[i] == 0 || models[i] == 0) continue;
    if (SeenAt(PlaceOf(handles[i]), player)) return true;
  }
  return false;
}

// Routine states on the clock need the hour even in a scene without presence conditions.
bool HasHoursState(const SceneDefinition& scene) {
  for (int32_t r = 0; r < scene.routineCount; ++r) {
    const RoutineDefinition& routine = scene.routines[r];
    for (int32_t s = 0; s < routine.stateCount; ++s) {
      if (routine.states[s].when.kind == Condition::Hours) return true;
    }
  }
  return false;
}

}  // namespace

// From 22 to 6 takes in 23 and 5 but not 6; from 8 to 24 takes in 23. Equal bounds make an empty
// window.
bool HourInWindow(int32_t hour, uint8_t from, uint8_t to) {
  if (hour < 0 || hour >= kHoursInDay) return false;
  if (from < to) return hour >= from && hour < to;
  if (from > to) return hour >= from || hour < to;
  return false;
}

bool PresenceHolds(const PresenceDefinition& present, const Vector3& heartPlace,
                   const WorldReading& reading, bool standing) {
  if (!present.given) return true;
  if (present.byHours &&
      !(reading.hourRead && HourInWindow(reading.hour, present.fromHour, present.toHour))) {
    return false;
  }
  if (present.weatherCount > 0 &&
      !(reading.weatherRead && WeatherIsOneOf(present, reading.weather))) {
    return false;
  }
  if (present.within > 0.0f) {
    // With within at 100, an absent scene appears at 100 m or nearer, and a standing one stays up
    // to 125 m.
    const float reach = present.within + (standing ? kPresenceMarginMetres : 0.0f);
    // A NaN distance fails this test, so the scene is absent.
    if (!(reading.placeRead && Between(reading.player, heartPlace) <= reach)) return false;
  }
  return true;
}

// Needs are only ever added, so one record can be passed through several scenes; the caller starts
// it cleared.
void AddReadingNeeds(const SceneDefinition& scene, const SceneState& state, ReadingNeeds& needs) {
  const PresenceDefinition& present = scene.present;
  needs.hour = needs.hour || (present.given && present.byHours) || HasHoursState(scene);
  needs.weather = needs.weather || (present.given && present.weatherCount > 0);
  needs.place = needs.place || (present.given && present.within > 0.0f) ||
                state.life.presence == ScenePresence::kLeaving;
}

bool SeenFromPlayer(const SceneDefinition& scene, const SceneIdentity& identity,
                    const SceneState& state, const Vector3& player) {
  // Runs over the full tables, not the scene's counts, because the handles pair with the models
  // kept in the identity.
  if (SeenAny(state.characters, kMaxCharacters, identity.characterModels, player)) return true;
  if (SeenAny(state.objects, kMaxObjects, identity.objectModels, player)) return true;
  for (int32_t i = 0; i < scene.propsetCount && i < kMaxPropsets; ++i) {
    // Measured from the place in the definition, not from the handle.
    if (state.propsets[i] != 0 && SeenAt(scene.propsets[i].position, player)) return true;
  }
  return false;
}
