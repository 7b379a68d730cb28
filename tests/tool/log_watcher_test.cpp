// The plugin's log shown among the camp events: read as it grows, line by line, started again
// when the plugin starts its log afresh; and the run's plugin file handed to the plugin.

#include "sim/scenario/log_watcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sim/linux_plugin.h"
#include "sim/scenario/scenario_parser.h"
#include "sim/scenario/scenario_player.h"

namespace {

using Lines = std::vector<std::string>;

std::string TempPath(const char* name) {
  std::string path = ::testing::TempDir() + name;
  std::remove(path.c_str());
  return path;
}

void Write(const std::string& path, const char* mode, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), mode);
  ASSERT_NE(file, nullptr) << path;
  std::fputs(text.c_str(), file);
  std::fclose(file);
}

// Each step changes the file (appends, or writes it anew) and then looks for new lines.
TEST(LogWatcher, ReadsCompletedLinesAsTheFileGrowsAndStartsOverWhenItShrinks) {
  struct Step {
    const char* what;
    const char* mode;  // "a", "w", or nullptr: the file is removed
    const char* text;
    Lines lines;
  };
  const Step steps[] = {
      {"no file yet", nullptr, "", {}},
      {"a line and half of one", "a", "version 1.0\nsettings fr", {"version 1.0"}},
      {"the half completed", "a", "om Camp.ini\n", {"settings from Camp.ini"}},
      {"nothing new", "a", "", {}},
      {"Windows line ends", "a", "line 3\r\nline 4\r\n", {"line 3", "line 4"}},
      {"letters beyond ASCII", "a", "label \xC3\x9Cn\xC3\xAF\n", {"label \xC3\x9Cn\xC3\xAF"}},
      {"started afresh, shorter", "w", "new start\n", {"new start"}},
      {"an empty line", "a", "\n", {""}},
      {"removed", nullptr, "", {}},
      {"written again", "w", "again\n", {"again"}},
  };
  std::string path = TempPath("log_watcher.log");
  campsim::LogWatcher watcher(path);
  for (const Step& step : steps) {
    if (step.mode == nullptr) {
      std::remove(path.c_str());
    } else {
      Write(path, step.mode, step.text);
    }
    EXPECT_EQ(watcher.NewLines(), step.lines) << step.what;
  }
}

// A log started afresh that has grown past what was read of the old one by the next look: only
// the run knows it was started again, and says so.
TEST(LogWatcher, ARestartReadsALongerNewLogFromItsStart) {
  std::string path = TempPath("log_watcher_restart.log");
  campsim::LogWatcher watcher(path);
  Write(path, "w", "old\n");
  EXPECT_EQ(watcher.NewLines(), Lines{"old"});
  watcher.Restart();
  Write(path, "w", "first of the new\nsecond\n");
  EXPECT_EQ(watcher.NewLines(), (Lines{"first of the new", "second"}));
}

// A stand-in for the plugin's log: written by the run's loader at each load and unload. The
// lines come among the camp events after the frame or the reload that wrote them, the old
// instance's last line before the new instance's first.
TEST(ScenarioPlayerLog, ShowsThePluginsLogLinesInOrderThroughAReload) {
  std::string log = TempPath("CampScene.log");
  campsim::Scenario scenario;
  std::string error;
  ASSERT_TRUE(campsim::ParseScenario("at 0:00:01 reload plugin\nend 0:00:02\n", "reload.camp",
                                     &scenario, &error))
      << error;
  campsim::PluginHost host;
  host.modulePath = "/games/Red Camp/CampScene.asi";
  host.logPath = log;
  host.unload = [log](sim::Simulation& s) {
    Write(log, "a", "unloading\n");
    sim::Detach(s);
  };
  host.load = [log](sim::Simulation& s) {
    Write(log, "w", "loaded\n");
    sim::LoadIntoRunningGame(s);
  };
  campsim::ScenarioPlayer player(scenario, {}, host);
  const char* path = StandInModulePath(reinterpret_cast<void*>(sim::kFakeModule));
  ASSERT_NE(path, nullptr);
  EXPECT_STREQ(path, "/games/Red Camp/CampScene.asi");
  Write(log, "w", "loaded\n");
  sim::FreshLoad(player.Sim());
  player.Play();
  player.Unload();

  struct Expected {
    campsim::CampEventKind kind;
    const char* text;
    uint64_t atMs;
  };
  // Frames of 33 ms: the first frame at 0, the reload before the frame at 1023 ms, the end
  // after the frame at 1980 ms, when the clock reads 2013.
  const Expected expected[] = {
      {campsim::CampEventKind::LogLine, "loaded", 0},
      {campsim::CampEventKind::PluginReloaded, nullptr, 1023},
      {campsim::CampEventKind::LogLine, "unloading", 1023},
      {campsim::CampEventKind::LogLine, "loaded", 1023},
      {campsim::CampEventKind::LogLine, "unloading", 2013},
  };
  std::vector<const campsim::CampEvent*> seen;
  for (const campsim::CampEvent& e : player.Record().events) {
    if (e.kind == campsim::CampEventKind::LogLine ||
        e.kind == campsim::CampEventKind::PluginReloaded) {
      seen.push_back(&e);
    }
  }
  ASSERT_EQ(seen.size(), std::size(expected));
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i]->kind, expected[i].kind) << i;
    if (expected[i].text != nullptr) {
      EXPECT_EQ(seen[i]->text, expected[i].text) << i;
      EXPECT_EQ(seen[i]->actor, campsim::kPlugin) << i;
    }
    EXPECT_EQ(seen[i]->atMs, expected[i].atMs) << i;
  }
  EXPECT_EQ(campsim::EventLine(*seen[0]), " 0:00:00.000  plugin      log: loaded");
  EXPECT_TRUE(player.Sim().Failures().empty());
}

TEST(ScenarioPlayerLog, AReloadWithoutALoaderIsAFailureOfTheRun) {
  campsim::Scenario scenario;
  std::string error;
  ASSERT_TRUE(campsim::ParseScenario("at 0:00:01 reload plugin\nend 0:00:02\n", "reload.camp",
                                     &scenario, &error));
  campsim::ScenarioPlayer player(scenario, {});
  player.Play();
  ASSERT_EQ(player.Sim().Failures().size(), 1u);
  EXPECT_EQ(player.Sim().Failures()[0],
            "the scenario reloads the plugin, but this run has no loader for it");
}

}  // namespace
