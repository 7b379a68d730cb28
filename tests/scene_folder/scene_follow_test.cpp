// The scenes folder followed while the game runs, in the stand-in game with real files: a scene
// file added, changed (one character moved, one prompt relabelled), broken, mended and removed
// while the script runs. What did not change keeps its handle; what changed or went is deleted
// once; a broken save changes no game call and shows its first error on screen, with every word
// the game's record lists; a save still being written is never read; Watch = false follows
// nothing; and the camp's calls are the same whatever its neighbour's file does.

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "game_natives_table.h"
#include "scene_folder_fixture.h"
#include "settings/plugin_files.h"
#include "sim/catalogue.h"

namespace {

// The example with a second character and a crate beside her bench: three entities, of which an
// edit changes one and keeps the others.
constexpr uint32_t kHandModel = 0x0000A11D;
constexpr uint32_t kCrateModel = 0x0000CCCC;
constexpr char kHandPlace[] = "place = [-305.0, 791.0, 117.8]";
constexpr char kHandMoved[] = "place = [-306.5, 789.0, 117.8]";
constexpr sim::Vec3 kHandMovedTo = {-306.5f, 789.0f, 117.8f};
constexpr char kHandAndCrate[] = CAMP_SOURCE_DIR "/tests/scene_folder/hand_and_crate.toml";
constexpr char kLabelLine[] = "label = \"Ask about the journal\"";
constexpr char kRelabelled[] = "Ask about the weather";
// A heading that is not a number: the reader refuses the file at her heading's value.
constexpr char kHeadingLine[] = "heading = 90.0";
constexpr char kBrokenHeading[] = "heading = \"east\"";
constexpr char kFileName[] = "quiet_reader.toml";

// The natives that draw the notice; a frame's other calls are the scenes' own.
const std::set<std::string> kNoticeNatives = {"SetDebugTextScale", "SetDebugTextColor",
                                              "DrawDebugText"};

std::string Replaced(std::string text, const std::string& line, const std::string& by) {
  const size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos) << line;
  if (at != std::string::npos) text.replace(at, line.size(), by);
  return text;
}

class SceneFollowTest : public SceneFolderTest {
 protected:
  static std::string Base() { return Example() + settings_test::ReadWholeFile(kHandAndCrate); }
  static std::string WithHandMoved() { return Replaced(Base(), kHandPlace, kHandMoved); }
  static std::string WithPromptRelabelled() {
    return Replaced(Base(), kLabelLine, std::string("label = \"") + kRelabelled + "\"");
  }
  static std::string Broken() { return Replaced(Base(), kHeadingLine, kBrokenHeading); }

  static Scene* Follower() {
    for (int32_t i = 0; i < gScenes.count; ++i) {
      Scene& slot = gScenes.slots[i];
      if (slot.playing && std::strcmp(slot.file.scene.name, "quiet_reader") == 0) return &slot;
    }
    return nullptr;
  }
  // The reader, the hand and the crate, as the scene holds them now.
  struct Made {
    uint32_t reader, hand, crate;
  };
  static Made MadeNow() {
    const SceneState& state = Follower()->state;
    return {state.characters[0], state.characters[1], state.objects[0]};
  }
  void RunUntilAllStand() {
    ASSERT_TRUE(RunUntil(
        [] {
          const Scene* scene = Follower();
          return scene != nullptr && scene->state.setupDone != 0 &&
                 scene->state.characters[1] != 0 && scene->state.objects[0] != 0;
        },
        10000 / 33))
        << "the followed scene does not stand within 10 s";
  }
  // A save of the file, and time for the look to see it settle (two looks a second apart) and
  // for the set-up to make what is missing.
  void Save(const std::string& text) {
    PutScene(kFileName, text);
    RunFor(2500);
  }
  bool LogHasText(const std::string& text) const {
    for (const std::string& line : Log())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  // Each native call of the frames in [from, to), by frame: its name and words, a text by what
  // it says. The notice's calls (and the text made for each of its lines) are left out.
  std::map<uint64_t, std::vector<std::string>> CallsByFrame(uint64_t from, uint64_t to) {
    std::map<uint64_t, std::vector<std::string>> frames;
    const auto& events = Rec().Events();
    for (size_t i = 0; i < events.size(); ++i) {
      const sim::Event& e = events[i];
      if (e.kind != sim::EventKind::Native || e.frame < from || e.frame >= to) continue;
      const std::string name = sim::FindNative(e.hash)->name;
      if (kNoticeNatives.count(name) != 0) continue;
      const size_t next = Rec().Next("DrawDebugText", i);
      if (name == "CreateVarString" && next == i + 1) continue;
      std::string call = name;
      for (size_t w = 0; w < e.args.size(); ++w) {
        call += " " + (w < e.texts.size() && !e.texts[w].empty() ? e.texts[w]
                                                                 : std::to_string(e.args[w]));
      }
      frames[e.frame].push_back(call);
    }
    return frames;
  }
  size_t NoticeFrames(const std::string& containing) {
    std::set<uint64_t> frames;
    for (const sim::DrawnText& drawn : World().DrawnTexts())
      if (drawn.text.find(containing) != std::string::npos) frames.insert(drawn.frame);
    return frames.size();
  }
  std::string NoticeText(uint64_t fromFrame) {
    std::string text;
    uint64_t frame = 0;
    for (const sim::DrawnText& drawn : World().DrawnTexts()) {
      if (drawn.frame < fromFrame) continue;
      if (frame == 0) frame = drawn.frame;
      if (drawn.frame != frame) break;
      text += (text.empty() ? "" : " ") + drawn.text;
    }
    return text;
  }
};

// The camp off, so every call is the followed scene's. Each edit in turn, with what it keeps and
// what it deletes, held against the world.
TEST_F(SceneFollowTest, EachEditKeepsWhatItDidNotChangeAndDeletesWhatItChangedOnce) {
  WriteSettings("[Camp]\nEnabled = false\n");
  RunFor(3000);
  ASSERT_EQ(Follower(), nullptr);
  Save(Base());
  ASSERT_NO_FATAL_FAILURE(RunUntilAllStand());
  EXPECT_TRUE(
      LogHasText("scene \"quiet_reader\" read from quiet_reader.toml, saved while the "
                 "game runs: 2 characters, 1 prompts"));
  const Made first = MadeNow();
  EXPECT_EQ(World().Get(first.hand).model, kHandModel);
  EXPECT_EQ(World().Get(first.crate).model, kCrateModel);
  // Her day well on its way, and her prompt on her.
  RunFor(61000);
  ASSERT_EQ(Follower()->state.steps[0], 1);
  World().SetTarget(first.reader);
  ASSERT_TRUE(RunUntil([this] { return World().FindPromptByLabel(kAskLabel) != nullptr; }, 300));
  const uint32_t firstPrompt = World().FindPromptByLabel(kAskLabel)->handle;

  // One character moved: she and the crate stand on, her day goes on where it was; the hand
  // goes once and stands anew where the file now says.
  int deletions = World().Deletions();
  Save(WithHandMoved());
  ASSERT_NO_FATAL_FAILURE(RunUntilAllStand());
  const Made moved = MadeNow();
  EXPECT_EQ(moved.reader, first.reader);
  EXPECT_EQ(moved.crate, first.crate);
  EXPECT_NE(moved.hand, first.hand);
  EXPECT_TRUE(World().Get(first.hand).deleted);
  EXPECT_FALSE(World().Get(first.reader).deleted);
  EXPECT_EQ(World().Deletions(), deletions + 1) << "only the hand is deleted, once";
  EXPECT_FLOAT_EQ(World().Get(moved.hand).pos.x, kHandMovedTo.x);
  EXPECT_FLOAT_EQ(World().Get(moved.hand).pos.y, kHandMovedTo.y);
  EXPECT_EQ(Follower()->state.steps[0], 1) << "her unchanged routine starts again";
  EXPECT_FALSE(World().FindPrompt(firstPrompt)->valid) << "the prompts are made anew";
  EXPECT_TRUE(
      LogHasText("scene \"quiet_reader\" replaced by its saved file: 1 characters, 1 "
                 "objects and 0 prop sets kept, 1 routines go on; 1 characters, 0 "
                 "objects, 0 prop sets and 1 prompts deleted"));

  // One prompt relabelled: everything stands on; her prompt goes once and comes back relabelled.
  ASSERT_TRUE(RunUntil([this] { return World().FindPromptByLabel(kAskLabel) != nullptr; }, 300));
  const uint32_t secondPrompt = World().FindPromptByLabel(kAskLabel)->handle;
  deletions = World().Deletions();
  const size_t promptDeletions = Rec().Count("PromptDelete");
  Save(Replaced(WithHandMoved(), kLabelLine, std::string("label = \"") + kRelabelled + "\""));
  ASSERT_TRUE(RunUntil([this] { return World().FindPromptByLabel(kRelabelled) != nullptr; }, 300));
  const Made relabelled = MadeNow();
  EXPECT_EQ(relabelled.reader, first.reader);
  EXPECT_EQ(relabelled.hand, moved.hand);
  EXPECT_EQ(relabelled.crate, first.crate);
  EXPECT_EQ(World().Deletions(), deletions) << "no character or object deleted";
  EXPECT_EQ(Rec().Count("PromptDelete"), promptDeletions + 1);
  EXPECT_FALSE(World().FindPrompt(secondPrompt)->valid);
  EXPECT_EQ(Follower()->state.steps[0], 1);

  // The file removed: all three go, once each, and the prompt with them.
  deletions = World().Deletions();
  std::filesystem::remove(ScenesFolder() + "/" + kFileName);
  RunFor(3000);
  EXPECT_EQ(Follower(), nullptr);
  for (uint32_t handle : {relabelled.reader, relabelled.hand, relabelled.crate}) {
    EXPECT_TRUE(World().Get(handle).deleted) << handle;
  }
  EXPECT_EQ(World().Deletions(), deletions + 3);
  EXPECT_EQ(World().ValidPromptCount(), 0u);
  EXPECT_TRUE(
      LogHasText("scene \"quiet_reader\" retired (its file was removed): 2 characters, 1 "
                 "objects, 0 prop sets and 1 prompts deleted"));
}

// A broken save: every frame's calls are those of the frame before it but for the notice, which
// names the file, the line and the column, is drawn once a frame for five seconds with the words
// the game's record lists, and goes. The mended file plays again, and says so.
TEST_F(SceneFollowTest, ABrokenSaveChangesNoGameCallAndShowsItsFirstErrorOnScreen) {
  WriteSettings("[Camp]\nEnabled = false\n");
  PutScene(kFileName, Base());
  ASSERT_NO_FATAL_FAILURE(RunUntilAllStand());
  World().SetTarget(MadeNow().reader);
  ASSERT_TRUE(RunUntil([this] { return World().FindPromptByLabel(kAskLabel) != nullptr; }, 300));
  RunFor(1000);
  const Made before = MadeNow();
  const uint64_t steadyFrame = Sim().Frame() - 1;
  const size_t eventsBefore = Rec().Size();

  PutScene(kFileName, Broken());
  const uint64_t savedFrame = Sim().Frame();
  RunFor(9000);
  const auto steady = CallsByFrame(steadyFrame, steadyFrame + 1).at(steadyFrame);
  for (const auto& [frame, calls] : CallsByFrame(savedFrame, Sim().Frame())) {
    ASSERT_EQ(calls, steady) << "frame " << frame << " of the broken save";
  }
  const Made after = MadeNow();
  EXPECT_EQ(after.reader, before.reader);
  EXPECT_EQ(after.hand, before.hand);
  EXPECT_EQ(after.crate, before.crate);
  EXPECT_TRUE(LogHasText("quiet_reader.toml line 19, column 11:"));
  EXPECT_TRUE(
      LogHasText("scene file quiet_reader.toml saved with an error: the scene plays on "
                 "as it was"));

  // About five seconds of frames, each drawing the whole notice once.
  const size_t frames = NoticeFrames("line 19, column 11");
  EXPECT_GE(frames, 4900u / 33);
  EXPECT_LE(frames, 5100u / 33 + 1);
  const std::string shown = NoticeText(savedFrame);
  EXPECT_EQ(shown.rfind("quiet_reader.toml: line 19, column 11: ", 0), 0u) << shown;
  EXPECT_NE(shown.find("The scene plays on as it was."), std::string::npos) << shown;
  for (const char* native : {"SetDebugTextScale", "SetDebugTextColor", "DrawDebugText"}) {
    const std::vector<size_t> calls = Rec().Calls(native, eventsBefore);
    ASSERT_FALSE(calls.empty()) << native;
    const game_table::GameNative* record =
        game_table::FindGameNative(game_table::MoreGameNatives(), sim::HashOf(native));
    ASSERT_NE(record, nullptr) << native;
    for (size_t i : calls) {
      EXPECT_EQ(game_table::WordsMisfit(*record, Rec()[i].args), "") << native;
    }
  }
  const sim::DrawnText& drawn = World().DrawnTexts().front();
  EXPECT_GT(drawn.scaleX, 0.0f);
  EXPECT_EQ(drawn.colour[3], 255) << "drawn opaque";

  // Mended: it plays again, as it was, and the screen says so.
  const size_t drawnBefore = World().DrawnTexts().size();
  PutScene(kFileName, Base());
  RunFor(3000);
  ASSERT_GT(World().DrawnTexts().size(), drawnBefore);
  EXPECT_EQ(World().DrawnTexts()[drawnBefore].text,
            "quiet_reader.toml: mended, the scene plays again.");
  EXPECT_EQ(MadeNow().reader, before.reader);
  EXPECT_EQ(MadeNow().hand, before.hand);
}

// Each kind of save that cannot be played, while the scene plays: the log says where and what, the
// screen shows the same in the player's words, and the scene plays on with what it made.
TEST_F(SceneFollowTest, EachKindOfUnplayableSaveIsToldAndChangesNothing) {
  struct Case {
    const char* what;
    const char* file;
    std::string text;
    std::string logged;  // a line of the log
    std::string shown;   // the notice, whole
  };
  const std::vector<Case> cases = {
      {"a value of the wrong kind", kFileName, Broken(),
       "quiet_reader.toml line 19, column 11: character \"reader\" heading is a string, but it "
       "must be a number from -360 to 360; scene \"quiet_reader\" skipped",
       "quiet_reader.toml: line 19, column 11: character \"reader\" heading is a string, but it "
       "must be a number from -360 to 360. The scene plays on as it was."},
      {"too large", kFileName, Base() + std::string(64 * 1024, '#'),
       "scene file quiet_reader.toml is larger than 65536 bytes; the scene is skipped",
       "quiet_reader.toml: scene file quiet_reader.toml is larger than 65536 bytes. The scene "
       "plays on as it was."},
      {"a second file of the scene's name", "another.toml", Base(),
       "another.toml line 8, column 8: the scene's name \"quiet_reader\" is already taken by the "
       "scene of quiet_reader.toml; scene \"quiet_reader\" of another.toml skipped",
       "another.toml: line 8, column 8: the scene's name \"quiet_reader\" is already taken by "
       "the scene of quiet_reader.toml. The scene plays on as it was."},
  };
  WriteSettings("[Camp]\nEnabled = false\n");
  PutScene(kFileName, Base());
  ASSERT_NO_FATAL_FAILURE(RunUntilAllStand());
  const Made before = MadeNow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t drawn = World().DrawnTexts().size();
    const uint64_t savedFrame = Sim().Frame();
    const int deletions = World().Deletions();
    const size_t pedsMade = World().PedsCreated().size();
    PutScene(c.file, c.text);
    RunFor(3000);
    EXPECT_TRUE(LogHas(c.logged));
    ASSERT_GT(World().DrawnTexts().size(), drawn);
    EXPECT_EQ(NoticeText(savedFrame), c.shown);
    EXPECT_EQ(World().Deletions(), deletions);
    EXPECT_EQ(World().PedsCreated().size(), pedsMade);
    const Made after = MadeNow();
    EXPECT_EQ(after.reader, before.reader);
    EXPECT_EQ(after.hand, before.hand);
    EXPECT_EQ(after.crate, before.crate);
    std::filesystem::remove(ScenesFolder() + "/another.toml");
    // Mended, and its notice gone before the next.
    PutScene(kFileName, Base());
    RunFor(9000);
  }
}

// A file broken across a start of the script keeps its scene standing (as the roster keeps it);
// mended while the game runs, the scene plays again with what stood, and the screen says so.
TEST_F(SceneFollowTest, AFileBrokenAtAStartAndMendedWhileTheGameRunsSaysItPlaysAgain) {
  PutScene(kFileName, Base());
  ASSERT_NO_FATAL_FAILURE(RunUntilAllStand());
  const Made before = MadeNow();
  PutScene(kFileName, Broken());
  Sim().RestartScript();
  RunFor(3000);
  ASSERT_EQ(Follower(), nullptr);
  EXPECT_TRUE(World().DrawnTexts().empty()) << "a start's errors go to the log only";
  PutScene(kFileName, Base());
  ASSERT_NO_FATAL_FAILURE(RunUntilAllStand());
  RunFor(500);
  ASSERT_FALSE(World().DrawnTexts().empty());
  EXPECT_EQ(World().DrawnTexts().back().text, "quiet_reader.toml: mended, the scene plays again.");
  EXPECT_EQ(MadeNow().reader, before.reader);
  EXPECT_EQ(MadeNow().hand, before.hand);
  EXPECT_EQ(MadeNow().crate, before.crate);
}

// An editor's save still being written, seen by one look half-done: never read, so no error of
// it is logged or shown, and the whole file plays once it has stayed the same across two looks.
TEST_F(SceneFollowTest, ASaveStillBeingWrittenIsNeverRead) {
  RunUntilCampStands();
  RunFor(1500);
  const std::string whole = Base();
  const std::string half = whole.substr(0, whole.size() / 2);
  for (int look = 0; look < 3; ++look) {
    // A little more each look, as a slow save writes it.
    PutScene(kFileName, whole.substr(0, half.size() + static_cast<size_t>(look) * 40));
    RunFor(1000);
  }
  EXPECT_EQ(Follower(), nullptr);
  PutScene(kFileName, whole);
  ASSERT_NO_FATAL_FAILURE(RunUntilAllStand());
  for (const std::string& line : Log()) {
    EXPECT_EQ(line.find("quiet_reader.toml line"), std::string::npos) << line;
  }
  EXPECT_TRUE(World().DrawnTexts().empty());
}

// Watch = false: nothing saved, added or removed while the game runs reaches the game; the
// scenes of the start play on as they were. Watch = true (the default) follows the same edits.
struct WatchCase {
  const char* name;
  const char* settings;
  bool follows;
};
void PrintTo(const WatchCase& c, std::ostream* out) { *out << c.name; }

class WatchSettingTest : public SceneFollowTest, public ::testing::WithParamInterface<WatchCase> {};

TEST_P(WatchSettingTest, FollowsTheFolderOnlyWhenOn) {
  const WatchCase& c = GetParam();
  WriteSettings(c.settings);
  PutScene(kFileName, Base());
  ASSERT_NO_FATAL_FAILURE(RunUntilAllStand());
  const Made before = MadeNow();
  const int deletions = World().Deletions();
  const size_t pedsMade = World().PedsCreated().size();

  Save(WithHandMoved());
  PutScene("second.toml", Replaced(Example(), "name = \"quiet_reader\"", "name = \"second\""));
  RunFor(5000);
  EXPECT_EQ(MadeNow().hand != before.hand, c.follows);
  EXPECT_EQ(World().Deletions() != deletions, c.follows);
  EXPECT_EQ(World().PedsCreated().size() != pedsMade, c.follows);
  EXPECT_EQ(LogHasText("scene \"second\" read from second.toml"), c.follows);
}

INSTANTIATE_TEST_SUITE_P(Watch, WatchSettingTest,
                         ::testing::Values(WatchCase{"Off", "[Scenes]\nWatch = false\n", false},
                                           WatchCase{"OnByDefault", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two runs of the camp beside the followed scene, alike but that in one the scene's file is
// edited through every kind of save while the game runs. The camp's calls (each that names one
// of its characters or objects, and its map layers) are the same in both, frame for frame.
struct CampRun {
  std::vector<std::string> campCalls;
  uint32_t handAtTheEnd = 0;
  bool followerAtTheEnd = false;
};

CampRun RunTheCampBesideTheFollower(const std::string& folder, bool edit) {
  const std::string scenes = folder + "/CampScene/scenes";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(scenes);
  const std::string file = scenes + "/" + kFileName;
  const std::string base =
      settings_test::ReadWholeFile(kExample) + settings_test::ReadWholeFile(kHandAndCrate);
  settings_test::WriteFile(file, base);
  sim::SimOptions options;
  options.pluginPath = folder + "/CampScene.asi";
  CampRun run;
  {
    sim::Simulation simulation(options);
    sim::FreshLoad(simulation);
    EXPECT_TRUE(simulation.RunUntil(
        [] {
          return Camp().setupDone != 0 && gScenes.count == 2 && gScenes.slots[1].state.setupDone;
        },
        60000 / 33));
    const std::vector<std::string> saves = {
        Replaced(base, kHandPlace, kHandMoved),
        Replaced(base, kLabelLine, std::string("label = \"") + kRelabelled + "\""),
        Replaced(base, kHeadingLine, kBrokenHeading), base};
    for (const std::string& save : saves) {
      if (edit) settings_test::WriteFile(file, save);
      simulation.RunFor(4000);
    }
    if (edit) std::filesystem::remove(file);
    simulation.RunFor(4000);

    std::set<uint64_t> camp;
    for (const Ped ped : Camp().characters) camp.insert(ped);
    for (const Entity object : Camp().objects) camp.insert(object);
    camp.erase(0);
    for (const sim::Event& e : simulation.GetRecorder().Events()) {
      if (e.kind != sim::EventKind::Native) continue;
      const std::string name = sim::FindNative(e.hash)->name;
      const bool named = std::any_of(e.args.begin(), e.args.end(),
                                     [&camp](uint64_t word) { return camp.count(word) != 0; });
      if (!named && name != "RequestImap" && name != "RemoveImap") continue;
      std::string call = std::to_string(e.frame) + " " + name;
      for (uint64_t word : e.args) call += " " + std::to_string(word);
      run.campCalls.push_back(call);
    }
    run.followerAtTheEnd = gScenes.count > 1 && gScenes.slots[1].playing;
    run.handAtTheEnd = gScenes.slots[1].state.characters[1];
    for (const std::string& failure : simulation.Failures()) ADD_FAILURE() << failure;
  }
  ResetPluginFilesForFreshLoad();
  return run;
}

TEST(SceneFollowBesideTheCamp, TheCampsCallsAreTheSameWhateverTheFollowedFileDoes) {
  settings_test::ScratchFolder scratch;
  const std::string folder = scratch.Join("Red Dëad Ünïcødé");
  const CampRun still = RunTheCampBesideTheFollower(folder, false);
  const CampRun edited = RunTheCampBesideTheFollower(folder, true);
  EXPECT_TRUE(still.followerAtTheEnd);
  EXPECT_FALSE(edited.followerAtTheEnd) << "the edits were not followed";
  ASSERT_GT(still.campCalls.size(), 1000u);
  ASSERT_EQ(edited.campCalls.size(), still.campCalls.size());
  for (size_t i = 0; i < still.campCalls.size(); ++i) {
    ASSERT_EQ(edited.campCalls[i], still.campCalls[i]) << "the camp's call " << i;
  }
}

}  // namespace
