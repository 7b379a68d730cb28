// When a scene is in the world: [present], whose conditions must all hold. A scene without it is
// always there; one with it is made and unmade as the game's hour, weather and the player's place
// change, so every condition is checked here, before the game, against the ranges the plugin
// can act on.

#include "scene_file/scene_reading.h"

void ReadPresent(SceneReading& reading, const toml::table& root) {
  const toml::node* node = root.get("present");
  if (!node) return;
  const toml::table* table = AsTable(reading, *node, Describe("the scene"), "present");
  if (!table) return;
  const Subject what = Describe("[present]");
  CheckKeys(reading, *table, what, kPresentFields);
  PresenceDefinition& present = reading.scratch->scene.present;
  present.given = true;
  constexpr const FieldRule& kHours = FieldOf(kPresentFields, "hours");
  if (const toml::node* hours = table->get(kHours.key))
    present.byHours =
        ReadHourWindow(reading, *hours, what, kHours, &present.fromHour, &present.toHour);
  constexpr const FieldRule& kWeather = FieldOf(kPresentFields, "weather");
  static_assert(kWeather.high == kMaxPresentWeathers, "a scene's weathers fit its definition");
  if (const toml::node* weather = table->get(kWeather.key))
    present.weatherCount = ReadHashList(reading, *weather, what, kWeather, "weather types",
                                        present.weathers, present.weatherNames);
  constexpr const FieldRule& kWithin = FieldOf(kPresentFields, "within");
  if (const toml::node* within = table->get(kWithin.key))
    ReadNumber(reading, *within, what, kWithin, &present.within);
}
