// Modders' scenes from the folder beside the plugin, in the stand-in game with real files: the
// example scene plays beside the camp on its own (her spawn where the file says, her day on her
// own timer, her prompt on her alone, her conversation); a scene with an error, an oversized
// file, a second scene of a name and a scene turned off by the settings are read, told in the
// log and never built; a loaded save rebuilds both, and a reload or a restarted script goes on
// with both without a second of anything.

#include "scene_folder_fixture.h"

namespace {

TEST_F(SceneFolderTest, TheExamplePlaysBesideTheCampOnItsOwn) {
  PutScene("quiet_reader.toml", Example());
  ASSERT_NO_FATAL_FAILURE(RunUntilBothStand());
  EXPECT_TRUE(LogHas("scenes folder " + ScenesFolder() + ": 1 scene files"));
  EXPECT_TRUE(LogHas(kReadLine));

  // Spawned where her file says, beside the camp's Sadie.
  ASSERT_EQ(PedsAtTheBench(), std::vector<uint32_t>{Reader()});
  const sim::EntityState& reader = World().Get(Reader());
  EXPECT_FLOAT_EQ(reader.pos.z, kBench.z);
  EXPECT_FLOAT_EQ(reader.heading, kBenchHeading);
  EXPECT_EQ(reader.promptName, "Reader");
  EXPECT_EQ(World().PedsOfModel(kReaderModel).size(), 2u) << "Sadie and the reader";

  // Her day on her own timer: coffee a minute after her set-up, then the journal.
  const uint32_t campTimer = Camp().lastStepTick;
  RunFor(61000);
  EXPECT_EQ(ReaderScene().state.steps[0], 1);
  RunFor(60000);
  EXPECT_EQ(ReaderScene().state.steps[0], 2);
  size_t journals = 0;
  for (size_t i : Rec().Calls("TaskStartScenarioInPlace"))
    journals += Rec()[i].args.at(0) == Reader() &&
                Rec()[i].args.at(1) == sim::Joaat("WORLD_HUMAN_SIT_GROUND_READING_JOURNAL");
  EXPECT_EQ(journals, 1u);
  EXPECT_NE(Camp().lastStepTick, campTimer) << "the camp's own day goes on too";

  // Her prompt on her alone; the camp's seven on Sadie without hers.
  World().SetTarget(CampCharacter(camp::kSadie));
  ASSERT_TRUE(RunUntil([this] { return World().ValidPromptCount() == 7; }, 300));
  EXPECT_EQ(World().FindPromptByLabel(kAskLabel), nullptr) << "her prompt on Sadie";
  World().SetTarget(Reader());
  ASSERT_TRUE(RunUntil([this] { return World().FindPromptByLabel(kAskLabel) != nullptr; }, 300));
  EXPECT_EQ(World().FindPromptByLabel(kAskLabel)->group, World().GroupIdFor(Reader()));

  const size_t before = World().SpokenLines().size();
  ASSERT_TRUE(World().CompleteHold(kAskLabel));
  RunFor(30000);
  const auto& spoken = World().SpokenLines();
  ASSERT_EQ(spoken.size(), before + 4) << "the journal conversation's four lines";
  EXPECT_EQ(spoken[before + 1].speaker, Reader());
  EXPECT_EQ(spoken[before + 1].lineName, "GREET_JOHN");
  EXPECT_EQ(spoken[before + 3].lineName, "GOING_WELL");
}

// Each kind of file the plugin does not play: every message in the log, nothing of it built,
// and the camp as ever.
TEST_F(SceneFolderTest, AFileItDoesNotPlayIsToldAndNothingOfItIsBuilt) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> lines;  // each must be in the log
  };
  const std::vector<Case> cases = {
      {"two errors",
       ExampleWith("after_ms = 60000\nactions = [{ scenario = \"WORLD_HUMAN_COFFEE_DRINK\" }]",
                   "after_ms = -5\nactions = [{ scenario = \"WORLD_HUMAN_COFFEE_DRINK\" }]") +
           "colour = \"red\"\n",
       {"quiet_reader.toml line 34, column 12:", "quiet_reader.toml line 85, column 1:"}},
      {"too large",
       Example() + std::string(64 * 1024, '#'),
       {"scene file quiet_reader.toml is larger than 65536 bytes; the scene is skipped"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutScene("quiet_reader.toml", c.file);
    Sim().RestartScript();
    ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 60000 / 33));
    RunFor(5000);
    EXPECT_EQ(gScenes.count, 1);
    EXPECT_TRUE(PedsAtTheBench().empty());
    EXPECT_EQ(PedsCreatedAt(kBench), 0u);
    for (const std::string& line : c.lines) {
      bool found = false;
      for (const std::string& l : Log()) found = found || l.rfind(line, 0) == 0;
      EXPECT_TRUE(found) << line;
    }
  }
  const Lines skipped = LogLinesStartingWith("quiet_reader.toml line ");
  ASSERT_FALSE(skipped.empty());
  for (const std::string& line : skipped)
    EXPECT_NE(line.find("scene \"quiet_reader\" skipped"), std::string::npos) << line;
}

TEST_F(SceneFolderTest, ASecondSceneOfANameIsSkippedAndTheFirstPlays) {
  PutScene("a_reader.toml", Example());
  PutScene("b_reader.toml", Example());
  ASSERT_NO_FATAL_FAILURE(RunUntilBothStand());
  RunFor(3000);
  EXPECT_EQ(gScenes.count, 2);
  EXPECT_EQ(PedsAtTheBench().size(), 1u);
  EXPECT_EQ(PedsCreatedAt(kBench), 1u);
  EXPECT_EQ(LogLinesStartingWith("scene \"quiet_reader\" read from a_reader.toml").size(), 1u);
  EXPECT_EQ(LogLinesStartingWith("b_reader.toml line 8, column 8: the scene's name "
                                 "\"quiet_reader\" is already taken by the scene of "
                                 "a_reader.toml")
                .size(),
            1u);
}

TEST_F(SceneFolderTest, TheSettingTurnsAScenOffByNameAndTheCampByItsOwn) {
  PutScene("quiet_reader.toml", Example());
  WriteSettings("[Scenes]\nOff = Quiet_Reader\n");
  ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 60000 / 33));
  RunFor(5000);
  EXPECT_EQ(gScenes.count, 1);
  EXPECT_EQ(PedsCreatedAt(kBench), 0u);
  EXPECT_TRUE(LogHas("scene \"quiet_reader\" of quiet_reader.toml is turned off by [Scenes] Off"));

  // The camp turned off, the reader alone.
  WriteSettings("[Scenes]\nOff = camp\n");
  Sim().LoadSave(30);
  ASSERT_TRUE(
      RunUntil([] { return gScenes.count == 2 && ReaderScene().state.setupDone; }, 60000 / 33));
  RunFor(5000);
  EXPECT_EQ(World().PedsOfModel(kReaderModel), std::vector<uint32_t>{Reader()})
      << "the reader alone, no Sadie";
  EXPECT_EQ(PedsCreatedAt(kBench), 1u);
}

TEST_F(SceneFolderTest, ALoadedSaveRebuildsBothAndAReloadGoesOnWithBoth) {
  PutScene("quiet_reader.toml", Example());
  ASSERT_NO_FATAL_FAILURE(RunUntilBothStand());
  const uint32_t before = Reader();
  Sim().LoadSave(30);
  ASSERT_TRUE(RunUntil(
      [before] { return Camp().setupDone && Reader() != before && ReaderScene().state.setupDone; },
      2000));
  RunFor(3000);
  EXPECT_EQ(PedsCreatedAt(kBench), 2u) << "made again once after the load";
  EXPECT_EQ(PedsAtTheBench(), std::vector<uint32_t>{Reader()});
  EXPECT_EQ(World().PedsOfModel(kReaderModel).size(), 2u);

  const uint32_t reader = Reader();
  const uint32_t sadie = CampCharacter(camp::kSadie);
  const size_t pedsMade = World().PedsCreated().size();
  sim::ReloadPlugin(Sim());
  RunFor(5000);
  Sim().RestartScript();
  RunFor(5000);
  EXPECT_EQ(World().PedsCreated().size(), pedsMade) << "a second of something after the reload";
  EXPECT_EQ(Reader(), reader);
  EXPECT_EQ(CampCharacter(camp::kSadie), sadie);
  EXPECT_EQ(LogLinesStartingWith("quiet_reader of the earlier load of the plugin found").size(),
            1u);
}

// A scene of one character and no objects, whose reader went during play: the log names her
// scene, and a loaded save brings her back once, with its log line, though she was gone before.
TEST_F(SceneFolderTest, AReaderWhoWentComesBackOnceAfterALoadedSave) {
  PutScene("quiet_reader.toml", Example());
  ASSERT_NO_FATAL_FAILURE(RunUntilBothStand());
  const uint32_t before = Reader();
  World().Vanish(before);
  RunFor(5000);
  EXPECT_TRUE(LogHas("the reader (ped " + std::to_string(before) +
                     ") no longer exists; the quiet_reader's routines stop"));
  ASSERT_TRUE(PedsAtTheBench().empty());

  Sim().LoadSave(30);
  ASSERT_TRUE(RunUntil(
      [before] { return Camp().setupDone && Reader() != before && ReaderScene().state.setupDone; },
      2000))
      << "the reader was not built again after the load";
  RunFor(30000);
  EXPECT_EQ(PedsCreatedAt(kBench), 2u) << "made again once after the load";
  EXPECT_EQ(PedsAtTheBench(), std::vector<uint32_t>{Reader()});
  size_t rebuilt = 0;
  for (const std::string& line : Log()) {
    rebuilt += line.find(
                   "the game rebuilt the world (a save was loaded); building the "
                   "quiet_reader again") != std::string::npos;
  }
  EXPECT_EQ(rebuilt, 1u);
}

// A restarted script fills the slots anew; a scene keeps what it built under its name, even when
// another scene before it is turned off and it moves to another slot.
TEST_F(SceneFolderTest, ARestartKeepsEachScenesStateByItsName) {
  std::string walker = ExampleWith("name = \"quiet_reader\"", "name = \"walker\"");
  walker.replace(walker.find("bench = ["), 9, "bench = [-250.0, 700.0, 110.0]  # ");
  PutScene("a_walker.toml", walker);
  PutScene("quiet_reader.toml", Example());
  ASSERT_TRUE(
      RunUntil([] { return gScenes.count == 3 && gScenes.slots[2].state.setupDone; }, 60000 / 33));
  const uint32_t reader = gScenes.slots[2].state.characters[0];
  ASSERT_EQ(PedsAtTheBench(), std::vector<uint32_t>{reader});

  WriteSettings("[Scenes]\nOff = walker\n");
  Sim().RestartScript();
  RunFor(5000);
  ASSERT_EQ(gScenes.count, 2);
  EXPECT_EQ(Reader(), reader) << "the reader took another scene's state";
  EXPECT_EQ(PedsCreatedAt(kBench), 1u);
}

// Eight slots, the camp's among them: the files after the seventh by name are skipped, each
// with its name, whichever order they were written in.
TEST_F(SceneFolderTest, AFileBeyondTheSlotsIsSkippedByName) {
  for (int i = 8; i >= 1; --i) {
    const std::string name = "reader_" + std::to_string(i);
    PutScene(name + ".toml", ExampleWith("name = \"quiet_reader\"", "name = \"" + name + "\""));
  }
  // A name the log cannot show as it is; it sorts before every reader_.
  PutScene("r\x01.toml", Example());
  RunFrames(3);
  EXPECT_EQ(gScenes.count, kMaxScenes);
  EXPECT_EQ(gScenes.slots[1].file.scene.name, std::string("quiet_reader"));
  EXPECT_EQ(gScenes.slots[kMaxScenes - 1].file.scene.name, std::string("reader_6"));
  EXPECT_TRUE(LogHas("scene \"quiet_reader\" read from r\\x01.toml: 1 characters, 1 prompts"));
  for (const char* skipped : {"reader_7.toml", "reader_8.toml"})
    EXPECT_TRUE(LogHas("scene file " + std::string(skipped) +
                       " is not read: 8 scenes already play, the most there are"))
        << skipped;
}

}  // namespace

// With the camp turned off and no folder the script says it calls nothing in the game; once a
// modder's scene plays beside the turned-off camp it does not say so again.
TEST_F(SceneFolderTest, NothingToPlayIsToldOnlyWhenNoScenePlays) {
  const std::string nothing = "no scene to play: the script calls nothing in the game";
  WriteSettings("[Scenes]\nOff = camp\n");
  RunFor(3000);
  EXPECT_TRUE(
      LogHas("no scenes folder at " + ScenesFolder() + ": the built-in camp is the only scene"));
  EXPECT_EQ(LogLinesStartingWith(nothing).size(), 1u);
  EXPECT_TRUE(Rec().Calls("CreatePed").empty());

  PutScene("quiet_reader.toml", Example());
  Sim().RestartScript();
  ASSERT_TRUE(
      RunUntil([] { return gScenes.count == 2 && ReaderScene().state.setupDone; }, 60000 / 33));
  EXPECT_TRUE(LogHas(kReadLine));
  EXPECT_EQ(LogLinesStartingWith(nothing).size(), 1u) << "said again while the reader plays";
}
