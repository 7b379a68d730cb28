// The adversary's hand in the game's surroundings: the clock, the weather and where the player
// is, and answers about them that no game gives.

#include <cmath>
#include <cstdint>
#include <iterator>

#include "sim/hostile_world.h"
#include "sim/joaat.h"

namespace sim {
namespace {

// Where the camp stands (Sadie's spawn point), and how far out the player may be sent: beyond
// the widest reach a scene can ask for.
constexpr Vec3 kCampCentre{-556.0f, 2702.0f, 320.0f};
constexpr uint32_t kFarthestMetres = 2500;
constexpr uint32_t kWeathers[] = {Joaat("SUNNY"), Joaat("RAIN"), Joaat("THUNDERSTORM"),
                                  Joaat("FOG"), Joaat("SNOW")};
// Answers a game never gives for an hour, a minute or a language.
constexpr int32_t kOddClockValues[] = {-1, 24, 60, 99, INT32_MIN, INT32_MAX};

}  // namespace

void HostileWorld::ChangeSurroundings(LifeEvent event) {
  switch (event) {
    case LifeEvent::kClockJumps:
      ++tally_.clockJumps;
      world_.SetClock(static_cast<int>(Below(24)), static_cast<int>(Below(60)));
      world_.SetClockRuns(!Chance(200));
      return;
    case LifeEvent::kWeatherChanges: {
      ++tally_.weatherChanges;
      const uint32_t type =
          Chance(100) ? static_cast<uint32_t>(Next()) : kWeathers[Below(std::size(kWeathers))];
      if (Chance(500)) {
        world_.SetWeatherTurning(type, kWeathers[Below(std::size(kWeathers))],
                                 static_cast<float>(Below(1001)) / 1000);
      } else {
        world_.SetWeather(type);
      }
      return;
    }
    case LifeEvent::kPlayerRides:
      if (world_.PlayerDead()) return;
      ++tally_.playerRides;
      world_.RidePlayerTo(PlaceAroundTheCamp(), 1.0f + static_cast<float>(Below(20)));
      return;
    case LifeEvent::kPlayerTeleports:
      ++tally_.playerTeleports;
      world_.TeleportPlayer(PlaceAroundTheCamp());
      return;
    default:
      return;
  }
}

Vec3 HostileWorld::PlaceAroundTheCamp() {
  const double angle = Below(360) * 3.14159265358979323846 / 180.0;
  const double metres = Below(kFarthestMetres);
  return Vec3{static_cast<float>(kCampCentre.x + metres * std::cos(angle)),
              static_cast<float>(kCampCentre.y + metres * std::sin(angle)), kCampCentre.z};
}

void HostileWorld::InstallSurroundingAnswers() {
  for (const char* name : {"GetClockHours", "GetClockMinutes", "GetCurrentLanguage"}) {
    world_.SetOverride(name, [this](NativeCall& c) {
      c.RunDefault();
      if (!Chance(20)) return;
      ++tally_.oddSurroundings;
      c.ReturnI32(kOddClockValues[Below(std::size(kOddClockValues))]);
    });
  }
  // The world writes its three words; now and then they are overwritten with a type no list
  // has and a share that is no share at all.
  world_.SetOverride("GetCurrentWeatherState", [this](NativeCall& c) {
    c.RunDefault();
    auto* type = c.Pointer<uint32_t>(0);
    auto* share = c.Pointer<float>(2);
    if (type == nullptr || share == nullptr || !Chance(20)) return;
    ++tally_.oddSurroundings;
    *type = static_cast<uint32_t>(Next());
    *share = OddNumber();
  });
}

}  // namespace sim
