// The log over the library's life: started afresh by each load of the library with the earlier
// load's log kept beside it, carried on across restarts of the script, closed by the unload; and
// a log that cannot be written changes no call the plugin makes in the game.

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "camp_state.h"
#include "plugin_log_fixture.h"
#include "settings/plugin_files.h"

namespace {

using namespace plugin_log;
using Lines = std::vector<std::string>;

const std::string kVersionPrefix = "CampScene ";
const std::string kFirstStart = "script started";
const std::string kRestart = "script started again";
const std::string kUnload = "library unloading; the log ends here";

using LogLifeTest = PluginLogTest;

TEST_F(LogLifeTest, RestartsAppendAndANewLoadStartsAfresh) {
  RunFrames(3);
  Sim().RestartScript();
  RunFrames(3);
  Sim().RestartScript();
  RunFrames(3);
  Lines log = Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0].rfind(kVersionPrefix, 0), 0u) << log[0];
  EXPECT_EQ(LogLinesStartingWith(kVersionPrefix).size(), 1u);
  EXPECT_EQ(LogLinesStartingWith(kFirstStart + "\0").size(), 3u) << "every start is told";
  EXPECT_EQ(LogLinesStartingWith(kRestart).size(), 2u);

  sim::ReloadPlugin(Sim());
  RunFrames(3);
  log = Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0].rfind(kVersionPrefix, 0), 0u) << log[0];
  EXPECT_EQ(LogLinesStartingWith(kFirstStart).size(), 1u) << "the old load's lines are gone";
  EXPECT_TRUE(LogLinesStartingWith(kUnload).empty());

  sim::Detach(Sim());
  EXPECT_EQ(Log().back(), kUnload);
}

// A reload is where a bug report needs the lines before it: they are kept in the one previous
// file, which the next reload replaces.
TEST_F(LogLifeTest, AReloadKeepsTheEarlierLoadsLinesInThePreviousFile) {
  const std::string previous = folder_ + "/CampScene.previous.log";
  RunUntilCampStands();
  Sim().RestartScript();
  RunFrames(3);
  const Lines firstLoad = Log();
  ASSERT_EQ(LogLinesStartingWith(kRestart).size(), 1u);

  sim::ReloadPlugin(Sim());
  RunFrames(3);
  Lines kept = settings_test::LogTexts(previous);
  // The unload adds its lines (the last one says the log ends) after what the load wrote.
  ASSERT_GT(kept.size(), firstLoad.size());
  EXPECT_TRUE(std::equal(firstLoad.begin(), firstLoad.end(), kept.begin()))
      << "the first load's lines, in order, then its unload";
  EXPECT_EQ(kept.back(), kUnload);
  EXPECT_EQ(LogLinesStartingWith(kRestart).size(), 0u) << "the new log starts afresh";
  const Lines secondLoad = Log();

  sim::ReloadPlugin(Sim());
  RunFrames(3);
  kept = settings_test::LogTexts(previous);
  ASSERT_GT(kept.size(), secondLoad.size());
  EXPECT_TRUE(std::equal(secondLoad.begin(), secondLoad.end(), kept.begin()));
  EXPECT_EQ(kept.back(), kUnload);
  for (const std::string& line : kept)
    EXPECT_NE(line.rfind(kRestart, 0), 0u) << "a line of the first load is still kept: " << line;
}

// A previous file that cannot be replaced (a folder in its place) costs only the earlier log:
// the new one starts as it always did and says why the earlier one is missing.
TEST_F(LogLifeTest, APreviousFileThatCannotBeWrittenIsToldAndChangesNothingElse) {
  const std::string previous = folder_ + "/CampScene.previous.log";
  std::filesystem::create_directories(previous);
  settings_test::WriteFile(LogPath(), "a log of an earlier game\r\n");
  RunFrames(3);
  const Lines log = Log();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0].rfind(kVersionPrefix, 0), 0u) << log[0];
  EXPECT_EQ(log[1],
            "the earlier log could not be kept as CampScene.previous.log (system error 21)");
  EXPECT_EQ(log[2], kFirstStart);
  EXPECT_TRUE(std::filesystem::is_directory(previous));
}

// What the plugin did in the game: every native call with its words, and every wait, by frame.
using Trace = std::vector<std::tuple<uint64_t, int, uint64_t, std::vector<uint64_t>>>;

// A camp that gives every log point something to tell: a set-up that fails for a while, a prop
// set that never comes, a slow outfit, routines, a conversation, a dead target and Sadie gone.
Trace PlayEventfulCamp(const std::string& pluginPath) {
  sim::SimOptions options;
  options.pluginPath = pluginPath;
  sim::Simulation simulation(options);
  sim::World& world = simulation.GetWorld();
  sim::FreshLoad(simulation);
  world.SetModelValid(kDogModel, false);
  world.SetPropsetLoadPolls(sim::Joaat("pg_ambient_camp_add_hangmix"), sim::World::kNever);
  world.SetOutfitLoadPolls(400);
  simulation.RunFor(3000);
  world.SetModelValid(kDogModel, true);
  simulation.RunUntil([] { return Camp().setupDone != 0; }, 2000);
  simulation.RunFor(70000);
  world.SetTarget(CampCharacter(camp::kSadie));
  simulation.RunFrames(2);
  world.CompleteHold("Chat");
  simulation.RunFor(20000);
  world.Kill(CampCharacter(camp::kSadie));
  simulation.RunFrames(30);
  world.Vanish(CampCharacter(camp::kSadie));
  simulation.RunFrames(30);
  sim::Detach(simulation);
  ResetPluginFilesForFreshLoad();

  EXPECT_TRUE(simulation.Failures().empty());
  Trace trace;
  const sim::Recorder& rec = simulation.GetRecorder();
  for (size_t i = 0; i < rec.Size(); ++i) {
    const sim::Event& e = rec[i];
    trace.emplace_back(e.frame, static_cast<int>(e.kind),
                       e.kind == sim::EventKind::Wait ? e.waitMs : e.hash, e.args);
  }
  return trace;
}

TEST(LogAndCallsTest, NeitherALogNorAnUnwritableOneChangesACallInTheGame) {
  settings_test::ScratchFolder scratch;
  const std::string logging = scratch.Join("Jeux de camp/écrit");
  const std::string blocked = scratch.Join("Jeux de camp/bloqué");
  std::filesystem::create_directories(logging);
  // A folder where the log would be: it cannot be opened, whatever the user's rights.
  std::filesystem::create_directories(blocked + "/CampScene.log");

  const Trace withoutFiles = PlayEventfulCamp("");
  const Trace withLog = PlayEventfulCamp(logging + "/CampScene.asi");
  const Trace withBlockedLog = PlayEventfulCamp(blocked + "/CampScene.asi");

  const Lines log = settings_test::LogTexts(logging + "/CampScene.log");
  // The run told what a modder would look for, so the calls were compared while it did.
  for (const char* told : {"camp set-up failed", "camp set up in ", "prop set ", "camp: outfit ",
                           "conversation \"Chat\"", "target ", "Sadie (ped "}) {
    bool found = false;
    for (const std::string& line : log) found = found || line.rfind(told, 0) == 0;
    EXPECT_TRUE(found) << "no line starting with " << told;
  }
  EXPECT_TRUE(std::filesystem::is_directory(blocked + "/CampScene.log"));

  ASSERT_GT(withoutFiles.size(), 1000u);
  EXPECT_TRUE(withLog == withoutFiles) << "the log changed the plugin's calls";
  EXPECT_TRUE(withBlockedLog == withoutFiles) << "an unwritable log changed the plugin's calls";
}

}  // namespace
