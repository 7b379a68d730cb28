// A modder's scene through the game's life, held against what stands in the stand-in's world:
// turned off and on again across reloads, changed in its file (a state, a prompt taken out, a
// routine shortened below the step it stood at), renamed in case or for good, its file broken
// once and mended. Each time one reader stands at her bench, with the prompts her file names
// now and no other, and the log says what went.

#include <unistd.h>

#include <cstdlib>

#include "scene_folder_fixture.h"

namespace {

constexpr char kStroll[] = R"([[routines.states]]
name = "stroll"
after_ms = 60000
actions = [{ walk_to = "walk_end" }]
reset_timer = true

)";
constexpr char kBackToTheBench[] = R"([[routines.states]]
name = "back_to_the_bench"
arrived_at = "walk_end"
actions = [{ walk_to = "bench" }]
reset_timer = false

)";
constexpr char kWalkLabel[] = "Ask about the walk";
constexpr char kWalkPrompt[] = R"(
[[prompts]]
label = "Ask about the walk"
control = "INPUT_CONTEXT_X"
hold_ms = 700
conversation = "journal"
)";

std::string Without(std::string text, const std::string& part) {
  const size_t at = text.find(part);
  EXPECT_NE(at, std::string::npos) << part;
  if (at != std::string::npos) text.erase(at, part.size());
  return text;
}

// The example as it is, with her walk taken out (so her routine has three states), or with a
// second prompt.
enum class Version : uint8_t { kExample, kShortened, kTwoPrompts };

std::string TextOf(Version version) {
  const std::string example = settings_test::ReadWholeFile(kExample);
  switch (version) {
    case Version::kExample:
      return example;
    case Version::kShortened:
      return Without(Without(example, kStroll), kBackToTheBench);
    case Version::kTwoPrompts:
      return example + kWalkPrompt;
  }
  return example;
}

class SceneRosterTest : public SceneFolderTest {
 protected:
  // The reader's slot, wherever the start put it; nullptr when none plays.
  static Scene* Playing(const char* name) {
    for (int32_t i = 0; i < gScenes.count; ++i) {
      Scene& slot = gScenes.slots[i];
      if (slot.playing && std::strcmp(slot.file.scene.name, name) == 0) return &slot;
    }
    return nullptr;
  }
  void RunUntilPlays(const char* name) {
    ASSERT_TRUE(RunUntil(
        [name] {
          const Scene* scene = Playing(name);
          return scene != nullptr && scene->state.setupDone != 0;
        },
        60000 / 33))
        << name << " does not stand";
  }
  // Targets the reader and runs until her prompts are registered.
  void TargetTheReader(const char* name, size_t prompts) {
    World().SetTarget(Playing(name)->state.characters[0]);
    ASSERT_TRUE(RunUntil([this, prompts] { return ReaderPrompts() == prompts; }, 300))
        << ReaderPrompts() << " of her prompts registered, " << prompts << " expected";
  }
  // Her valid prompts, by either label.
  size_t ReaderPrompts() {
    size_t count = 0;
    for (const auto& [handle, prompt] : World().Prompts()) {
      count += prompt.valid && (prompt.text == kAskLabel || prompt.text == kWalkLabel) ? 1 : 0;
    }
    return count;
  }
  size_t LogLinesWith(const std::string& text) const {
    size_t count = 0;
    for (const std::string& line : Log()) count += line.find(text) != std::string::npos ? 1 : 0;
    return count;
  }
};

TEST_F(SceneRosterTest, TurnedOffAndOnAgainAcrossReloadsLeavesOneReaderAndNoStrayPrompt) {
  PutScene("quiet_reader.toml", Example());
  ASSERT_NO_FATAL_FAILURE(RunUntilPlays("quiet_reader"));
  ASSERT_NO_FATAL_FAILURE(TargetTheReader("quiet_reader", 1));
  const uint32_t first = Playing("quiet_reader")->state.characters[0];

  WriteSettings("[Scenes]\nOff = quiet_reader\n");
  sim::ReloadPlugin(Sim());
  RunFor(5000);
  EXPECT_TRUE(PedsAtTheBench().empty());
  EXPECT_TRUE(World().Get(first).deleted);
  EXPECT_EQ(ReaderPrompts(), 0u) << "her prompt is live with nobody handling it";
  EXPECT_EQ(LogLinesWith("scene \"quiet_reader\" retired (turned off): 1 characters, 0 objects, "
                         "0 prop sets and 1 prompts deleted"),
            1u);

  WriteSettings("");
  sim::ReloadPlugin(Sim());
  ASSERT_NO_FATAL_FAILURE(RunUntilPlays("quiet_reader"));
  ASSERT_NO_FATAL_FAILURE(TargetTheReader("quiet_reader", 1));
  RunFor(3000);
  EXPECT_EQ(PedsAtTheBench(), std::vector<uint32_t>{Playing("quiet_reader")->state.characters[0]});
  EXPECT_EQ(ReaderPrompts(), 1u);
  // The camp's set-up waits out its own six seconds now, no longer ahead of hers.
  EXPECT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 10000 / 33)) << "the camp beside her";
}

// Each change of her file, through a reload or a restart of the script: the old reader and her
// prompts go, and the reader of the file as it is now stands alone.
struct ChangeCase {
  const char* name;
  Version before, after;
  bool reload;          // through the host's reload; otherwise a restart of the script
  int32_t stepBefore;   // run until her routine stands here first
  size_t promptsAfter;  // hers, once targeted
  size_t promptsDeleted;
};
void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class SceneChangeTest : public SceneRosterTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(SceneChangeTest, RetiresTheOldReaderAndBuildsTheNewOneAlone) {
  const ChangeCase& c = GetParam();
  PutScene("quiet_reader.toml", TextOf(c.before));
  ASSERT_NO_FATAL_FAILURE(RunUntilPlays("quiet_reader"));
  ASSERT_NO_FATAL_FAILURE(TargetTheReader("quiet_reader", c.promptsDeleted));
  ASSERT_TRUE(RunUntil([&c] { return Playing("quiet_reader")->state.steps[0] == c.stepBefore; },
                       300000 / 33));
  const uint32_t old = Playing("quiet_reader")->state.characters[0];

  PutScene("quiet_reader.toml", TextOf(c.after));
  if (c.reload) {
    sim::ReloadPlugin(Sim());
  } else {
    Sim().RestartScript();
  }
  RunFrames(1);  // the script starts again in the next frame
  ASSERT_NO_FATAL_FAILURE(RunUntilPlays("quiet_reader"));
  ASSERT_NO_FATAL_FAILURE(TargetTheReader("quiet_reader", c.promptsAfter));
  RunFor(3000);

  const Scene& reader = *Playing("quiet_reader");
  EXPECT_TRUE(World().Get(old).deleted);
  EXPECT_EQ(PedsAtTheBench(), std::vector<uint32_t>{reader.state.characters[0]});
  EXPECT_EQ(ReaderPrompts(), c.promptsAfter);
  EXPECT_EQ(LogLinesWith("scene \"quiet_reader\" retired (its definition changed): 1 characters, "
                         "0 objects, 0 prop sets and " +
                         std::to_string(c.promptsDeleted) + " prompts deleted"),
            1u);
  // Her day goes on from the first state of the routine she has now, and acts again.
  EXPECT_EQ(reader.state.steps[0], 0);
  RunFor(61000);
  EXPECT_EQ(Playing("quiet_reader")->state.steps[0], 1) << "the routine never acts again";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SceneChangeTest,
    ::testing::Values(
        // Her walk taken out while she stands at its fourth state, which is then beyond them.
        ChangeCase{"StatesTakenOutAcrossAReload", Version::kExample, Version::kShortened, true, 3,
                   1, 1},
        ChangeCase{"RoutineShortenedAcrossARestart", Version::kExample, Version::kShortened, false,
                   3, 1, 1},
        ChangeCase{"PromptTakenOutAcrossAReload", Version::kTwoPrompts, Version::kExample, true, 0,
                   1, 2},
        ChangeCase{"PromptTakenOutAcrossARestart", Version::kTwoPrompts, Version::kExample, false,
                   0, 1, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A name written in another case is the same scene: it goes on with what it built. Another name
// is another scene: the old one goes, and the new one stands alone where she stood.
TEST_F(SceneRosterTest, ARecasedNameGoesOnAndANewNameReplacesTheOldScene) {
  PutScene("quiet_reader.toml", Example());
  ASSERT_NO_FATAL_FAILURE(RunUntilPlays("quiet_reader"));
  const uint32_t reader = Playing("quiet_reader")->state.characters[0];
  const size_t pedsMade = World().PedsCreated().size();

  PutScene("quiet_reader.toml", ExampleWith("name = \"quiet_reader\"", "name = \"Quiet_Reader\""));
  sim::ReloadPlugin(Sim());
  RunFor(5000);
  Sim().RestartScript();
  RunFor(5000);
  ASSERT_NE(Playing("Quiet_Reader"), nullptr);
  EXPECT_EQ(Playing("Quiet_Reader")->state.characters[0], reader);
  EXPECT_EQ(World().PedsCreated().size(), pedsMade) << "a second reader";
  EXPECT_EQ(LogLinesWith("retired"), 0u);

  PutScene("quiet_reader.toml", ExampleWith("name = \"quiet_reader\"", "name = \"loud_reader\""));
  sim::ReloadPlugin(Sim());
  ASSERT_NO_FATAL_FAILURE(RunUntilPlays("loud_reader"));
  RunFor(3000);
  EXPECT_TRUE(World().Get(reader).deleted);
  EXPECT_EQ(PedsAtTheBench(), std::vector<uint32_t>{Playing("loud_reader")->state.characters[0]});
  EXPECT_EQ(LogLinesWith("scene \"quiet_reader\" retired (no scene of its name is read): 1 "
                         "characters, 0 objects, 0 prop sets and 0 prompts deleted"),
            1u);
}

// A file taken out of the folder takes its reader and her prompt with it at the next start. Put
// back and taken out again just before a save is loaded, the world the load rebuilt holds nothing
// of hers: nothing is deleted in it, no stranger either, and the camp comes back alone.
TEST_F(SceneRosterTest, ARemovedFileLeavesNothingStandingThroughARestartAndALoad) {
  PutScene("quiet_reader.toml", Example());
  ASSERT_NO_FATAL_FAILURE(RunUntilPlays("quiet_reader"));
  ASSERT_NO_FATAL_FAILURE(TargetTheReader("quiet_reader", 1));
  const uint32_t reader = Playing("quiet_reader")->state.characters[0];

  std::filesystem::remove(ScenesFolder() + "/quiet_reader.toml");
  Sim().RestartScript();
  RunFor(5000);
  EXPECT_TRUE(World().Get(reader).deleted);
  EXPECT_TRUE(PedsAtTheBench().empty());
  EXPECT_EQ(ReaderPrompts(), 0u) << "her prompt is live with nobody handling it";
  EXPECT_EQ(LogLinesWith("scene \"quiet_reader\" retired (no scene of its name is read): 1 "
                         "characters, 0 objects, 0 prop sets and 1 prompts deleted"),
            1u);

  PutScene("quiet_reader.toml", Example());
  Sim().RestartScript();
  ASSERT_NO_FATAL_FAILURE(RunUntilPlays("quiet_reader"));
  EXPECT_EQ(PedsAtTheBench().size(), 1u);
  const size_t deletedBefore = Rec().Count("DeletePed");
  std::filesystem::remove(ScenesFolder() + "/quiet_reader.toml");
  Sim().LoadSave(30);
  RunFor(15000);
  EXPECT_TRUE(PedsAtTheBench().empty());
  EXPECT_EQ(Rec().Count("DeletePed"), deletedBefore) << "a ped deleted in the world a load made";
  EXPECT_NE(Camp().setupDone, 0) << "the camp after the load";
}

// A file that fails to read once keeps what the scene built, through a reload too, but not its
// prompts, which nothing would handle; mended, the scene goes on with the reader it had.
TEST_F(SceneRosterTest, AFileBrokenOnceKeepsTheReaderUntilItIsMended) {
  PutScene("quiet_reader.toml", Example());
  ASSERT_NO_FATAL_FAILURE(RunUntilPlays("quiet_reader"));
  ASSERT_NO_FATAL_FAILURE(TargetTheReader("quiet_reader", 1));
  const uint32_t reader = Playing("quiet_reader")->state.characters[0];
  const size_t pedsMade = World().PedsCreated().size();

  PutScene("quiet_reader.toml", Example() + "colour = \"red\"\n");
  Sim().RestartScript();
  RunFor(3000);
  EXPECT_EQ(ReaderPrompts(), 0u);
  EXPECT_EQ(LogLinesWith("scene \"quiet_reader\" not read this time: what it made stays as it "
                         "stands until its file reads again; 1 prompts deleted"),
            1u);
  // Handed on by a reload while still broken, then mended after a restart.
  sim::ReloadPlugin(Sim());
  RunFor(3000);
  EXPECT_EQ(Playing("quiet_reader"), nullptr);
  EXPECT_EQ(PedsAtTheBench(), std::vector<uint32_t>{reader});
  EXPECT_EQ(LogLinesWith("scene \"quiet_reader\" not read this time"), 1u);

  PutScene("quiet_reader.toml", Example());
  Sim().RestartScript();
  ASSERT_NO_FATAL_FAILURE(RunUntilPlays("quiet_reader"));
  ASSERT_NO_FATAL_FAILURE(TargetTheReader("quiet_reader", 1));
  RunFor(3000);
  EXPECT_EQ(Playing("quiet_reader")->state.characters[0], reader);
  EXPECT_EQ(World().PedsCreated().size(), pedsMade) << "a second reader";
  EXPECT_EQ(LogLinesWith("retired"), 0u);
}

// After a loaded save the game hands the reader's number to a stranger of another model; the
// scene turned off then retires, and the stranger stays.
TEST_F(SceneRosterTest, ARetiredSceneLeavesAStrangerWhoInheritedItsHandle) {
  PutScene("quiet_reader.toml", Example());
  ASSERT_NO_FATAL_FAILURE(RunUntilPlays("quiet_reader"));
  const uint32_t reader = Playing("quiet_reader")->state.characters[0];
  World().SetHandlesReusedAfterLoad(true);
  WriteSettings("[Scenes]\nOff = quiet_reader\n");
  Sim().LoadSave(30);
  RunFor(5000);
  ASSERT_NE(World().Find(reader), nullptr);
  EXPECT_EQ(World().Get(reader).model, sim::World::kStrangerPedModel);
  EXPECT_TRUE(World().Get(reader).exists) << "the stranger was deleted";
  EXPECT_EQ(LogLinesWith("scene \"quiet_reader\" retired (turned off): 0 characters, 0 objects, "
                         "0 prop sets and 0 prompts deleted"),
            1u);
}

// The record's lines name each scene they are about: a record refused whole is told of each
// scene that plays, and a missing one too.
TEST_F(SceneRosterTest, TheRecordsLinesNameEachScene) {
  PutScene("quiet_reader.toml", Example());
  ASSERT_NO_FATAL_FAILURE(RunUntilPlays("quiet_reader"));
  sim::Detach(Sim());
  std::string name, text;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string entry = *variable;
    if (entry.rfind("CAMPSCENE_CAMP_RECORD_", 0) != 0) continue;
    name = entry.substr(0, entry.find('='));
    text = entry.substr(entry.find('=') + 1);
  }
  ASSERT_FALSE(text.empty()) << "no record left";
  text.back() = text.back() == '0' ? '1' : '0';  // the checksum no longer matches
  ASSERT_EQ(setenv(name.c_str(), text.c_str(), 1), 0);
  sim::LoadIntoRunningGame(Sim());
  RunFrames(1);
  for (const char* scene : {"camp", "quiet_reader"}) {
    EXPECT_EQ(LogLinesWith(std::string(scene) +
                           " left by an earlier load of the plugin ignored: its checksum does not "
                           "match"),
              1u)
        << scene;
  }
  EXPECT_EQ(LogLinesWith("left by an earlier load of the plugin ignored"), 2u);
}

}  // namespace
