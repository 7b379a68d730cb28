// The narration of a scene that comes and goes with the world, from the host's traffic alone:
// it comes when the first of its characters is made while none stands, and goes when the
// plugin deletes the last of them (the deletion names the entity the plugin marked just
// before, as the game zeroes the handle it was given). A scene without [present] says neither.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "sim/catalogue.h"
#include "sim/scenario/narrator.h"

namespace {

using campsim::CampEvent;
using campsim::CampEventKind;

constexpr uint32_t kWatcherModel = 0x7A110333;
constexpr uint32_t kDogModel = 0x7A110334;
constexpr uint32_t kReaderModel = 0x155E51DB;

uint64_t FloatWord(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

sim::Event Call(const char* name, std::vector<uint64_t> args, uint64_t result = 0) {
  const sim::NativeInfo* info = sim::FindNative(name);
  EXPECT_NE(info, nullptr) << name;
  sim::Event e;
  e.hash = sim::HashOf(name);
  args.resize(info != nullptr ? sim::ArgCount(*info) : args.size(), 0);
  e.args = args;
  e.result[0] = result;
  return e;
}

sim::Event Spawn(uint32_t model, float x, uint32_t ped) {
  return Call("CreatePed", {model, FloatWord(x), FloatWord(5), FloatWord(1)}, ped);
}

// The plugin's deletion: marked as its own, then deleted through a slot the game zeroes.
std::vector<sim::Event> Delete(uint32_t ped) {
  return {Call("SetEntityAsMissionEntity", {ped, 1, 1}), Call("DeletePed", {0})};
}

TEST(SceneNarration, AComingSceneComesWithItsFirstCharacterAndGoesWithItsLast) {
  campsim::Cast cast;
  cast.characters = {{"night_watch", "watcher", "the watcher", kWatcherModel, {10, 5, 1}},
                     {"night_watch", "dog", "the dog", kDogModel, {12, 5, 1}},
                     {"quiet_reader", "reader", "the reader", kReaderModel, {40, 5, 1}}};
  cast.comingScenes = {"night_watch"};
  sim::World world;
  std::vector<std::string> said;
  campsim::Narrator narrator(world, cast, 0, [&said](const CampEvent& e) {
    if (e.kind == CampEventKind::SceneCame || e.kind == CampEventKind::SceneWent) {
      said.push_back(campsim::EventLine(e).substr(14));
    }
  });
  std::vector<sim::Event> traffic = {Spawn(kReaderModel, 40, 7), Spawn(kWatcherModel, 10, 11),
                                     Spawn(kDogModel, 12, 12)};
  for (const std::vector<sim::Event>& more :
       {Delete(7), Delete(11), Delete(12), std::vector<sim::Event>{Spawn(kDogModel, 12, 21)},
        Delete(21)}) {
    traffic.insert(traffic.end(), more.begin(), more.end());
  }
  for (const sim::Event& e : traffic) narrator.OnHostEvent(e);
  const std::vector<std::string> expected = {
      "night_watch comes its conditions hold",
      "night_watch goes its conditions no longer hold",
      "night_watch comes its conditions hold",
      "night_watch goes its conditions no longer hold",
  };
  EXPECT_EQ(said, expected);
}

}  // namespace
