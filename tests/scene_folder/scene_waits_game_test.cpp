// Modders' scenes whose files name what the game never loads, beside the camp and the example
// scene, in the stand-in game with real files: each wait gives up after its time and says so,
// naming the scene, the character or object and the hash, and every other scene plays on.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "camp_state.h"
#include "plugin_log_fixture.h"

namespace {

using Lines = std::vector<std::string>;

constexpr char kExample[] = CAMP_SOURCE_DIR "/scenes/examples/quiet_reader.toml";
constexpr uint32_t kMissingOutfit = 0x0BADF00D;

// A tailor whose set-up dresses him, and whose day dresses him again every 20 s, in an outfit
// the game does not have.
constexpr char kDresser[] = R"(name = "dresser"

[[characters]]
id = "tailor"
name = "the tailor"
model = 0x7A110111
place = [-400.0, 700.0, 110.0]
relationship = "REL_CIVMALE"

[setup]
steps = [{ character = "tailor", outfit = 0x0BADF00D }]

[[routines]]
character = "tailor"

[[routines.states]]
after_ms = 20000
actions = [{ outfit = 0x0BADF00D }]
reset_timer = true
)";

// A hand whose model loads late, and three objects: one of a model the game does not know, one
// of a model that never loads and a crate that stands.
constexpr uint32_t kHandModel = 0x0000A11D;
constexpr uint32_t kUnknownModel = 0x0000AAAA;
constexpr uint32_t kNeverLoadingModel = 0x0000BBBB;
constexpr uint32_t kCrateModel = 0x0000CCCC;
constexpr char kYard[] = R"(name = "yard"

[[characters]]
id = "hand"
name = "the hand"
model = 0x0000A11D
place = [-420.0, 720.0, 110.0]
relationship = "REL_CIVMALE"

[[objects]]
model = 0x0000AAAA
place = [-421.0, 720.0, 110.0]

[[objects]]
model = 0x0000BBBB
place = [-422.0, 720.0, 110.0]

[[objects]]
model = 0x0000CCCC
place = [-423.0, 720.0, 110.0]
)";

class SceneWaitsTest : public PluginLogTest {
 protected:
  void PutScene(const std::string& name, const std::string& text) const {
    const std::string scenes = folder_ + "/CampScene/scenes";
    std::filesystem::create_directories(scenes);
    settings_test::WriteFile(scenes + "/" + name, text);
  }
};

TEST_F(SceneWaitsTest, AnOutfitThatNeverLoadsLeavesEveryOtherSceneAndTheCampsPromptsWorking) {
  PutScene("dresser.toml", kDresser);
  PutScene("quiet_reader.toml", settings_test::ReadWholeFile(kExample));
  World().SetOutfitLoadPolls(kMissingOutfit, sim::World::kNever);
  ASSERT_TRUE(RunUntil(
      [] { return SceneStands("dresser") && SceneStands("quiet_reader") && Camp().setupDone; },
      60000 / 33));
  const Ped tailor = SceneNamed("dresser")->state.characters[0];
  const std::string givenUp = "dresser: outfit 0x0BADF00D of the tailor (ped " +
                              std::to_string(tailor) +
                              ") did not load within 5 s; the step is skipped";
  EXPECT_EQ(LogLinesStartingWith("dresser: "), Lines{givenUp});

  // The reader's coffee comes a minute after her set-up and the camp's day goes on, while the
  // tailor's day asks for the outfit every 20 s and gives up each time.
  const uint32_t campTimer = Camp().lastStepTick;
  RunFor(65000);
  EXPECT_GE(SceneNamed("quiet_reader")->state.steps[0], 1);
  EXPECT_NE(Camp().lastStepTick, campTimer);
  EXPECT_GE(LogLinesStartingWith("dresser: ").size(), 3u);
  for (const sim::OutfitRequest& r : World().OutfitRequests()) {
    if (r.outfit == kMissingOutfit) EXPECT_TRUE(r.released) << "request " << r.id;
  }

  // The camp's prompts on Sadie, and a conversation played through them.
  ASSERT_NO_FATAL_FAILURE(TargetSadie());
  const size_t spoken = World().SpokenLines().size();
  ASSERT_TRUE(World().CompleteHold("Chat"));
  RunFor(30000);
  EXPECT_GT(World().SpokenLines().size(), spoken);
}

// Each missing object is told once, though the set-up is tried again while the hand's model
// does not load; the hand's wait for it is told as the set-up's failure.
TEST_F(SceneWaitsTest, MissingObjectsAndAModelThatDoesNotLoadAreToldByName) {
  PutScene("yard.toml", kYard);
  World().SetModelValid(kUnknownModel, false);
  World().SetModelLoadPolls(kNeverLoadingModel, sim::World::kNever);
  World().SetModelLoadPolls(kHandModel, sim::World::kNever);
  ASSERT_TRUE(RunUntil([] { return SceneNamed("yard") != nullptr; }, 100));
  RunFor(15000);
  ASSERT_FALSE(SceneStands("yard"));
  World().SetModelLoadPolls(kHandModel, 0);
  ASSERT_TRUE(RunUntil([] { return SceneStands("yard"); }, 60000 / 33));

  EXPECT_EQ(
      LogLinesStartingWith("yard: "),
      (Lines{"yard: object 1 (model 0x0000AAAA) is missing: the model is not valid",
             "yard: object 2 (model 0x0000BBBB) is missing: the model did not load within 5 s"}));
  EXPECT_EQ(LogLinesStartingWith("yard set-up failed"),
            Lines{"yard set-up failed (attempt 1): the hand was not spawned: model 0x0000A11D did "
                  "not load within 5 s; trying again every frame"});
  const Scene* yard = SceneNamed("yard");
  EXPECT_EQ(yard->state.objects[0], 0u);
  EXPECT_EQ(yard->state.objects[1], 0u);
  ASSERT_NE(yard->state.objects[2], 0u);
  EXPECT_EQ(World().Get(yard->state.objects[2]).model, kCrateModel);
}

// Only the first attempt waits out a model that never loads: the set-up is tried again every
// frame, and waiting its five seconds in each attempt would let the camp tick once in five
// seconds. The camp's stage asks whether the player targets anything once in each of its ticks.
TEST_F(SceneWaitsTest, AModelThatNeverLoadsHoldsTheOtherScenesOnlyOnce) {
  PutScene("yard.toml", kYard);
  World().SetModelLoadPolls(kHandModel, sim::World::kNever);
  ASSERT_TRUE(
      RunUntil([] { return SceneNamed("yard") != nullptr && Camp().setupDone; }, 60000 / 33));
  RunFor(6000);
  const size_t ticksBefore = Rec().Count("IsPlayerTargetingAnything");
  RunFor(10000);
  const size_t ticks = Rec().Count("IsPlayerTargetingAnything") - ticksBefore;
  // Ten seconds of 33 ms frames are some 300; with a wait in each attempt there would be two.
  EXPECT_GE(ticks, 250u);
  ASSERT_FALSE(SceneStands("yard"));
  World().SetModelLoadPolls(kHandModel, 0);
  ASSERT_TRUE(RunUntil([] { return SceneStands("yard"); }, 100));
}

}  // namespace
