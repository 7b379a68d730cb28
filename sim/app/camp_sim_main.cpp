// camp_sim: a day in the camp without the game. Runs the plugin (the Linux build, or the
// Windows build under Wine) in the stand-in world as a scenario file directs, prints what a
// player would see and draws the camp's map and timeline.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "sim/app/app_options.h"
#include "sim/app/game_folder.h"
#include "sim/app/scene_cast.h"
#include "sim/app/scene_places.h"
#include "sim/app/scene_visits.h"
#include "sim/app/tool_data.h"
#include "sim/app/wine_run.h"
#include "sim/linux_plugin.h"
#include "sim/scenario/game_time.h"
#include "sim/scenario/pictures.h"
#include "sim/scenario/scenario_parser.h"
#include "sim/scenario/scenario_player.h"
#include "sim/scene_check/game_name_files.h"
#include "sim/scene_check/scene_check.h"
#include "sim/scene_check/scenes_together.h"

namespace {

// The run went through, but the plugin skipped a scene of the run (--help says so).
constexpr int kSceneSkippedStatus = 3;

// Shows progress on long runs: at most twice a second, on one line when stderr is a
// terminal, else a line each tenth of the run.
class Progress {
 public:
  explicit Progress(bool enabled) : enabled_(enabled), terminal_(isatty(2) != 0) {}

  void Update(uint64_t playedMs, uint64_t totalMs) {
    if (!enabled_) return;
    auto now = std::chrono::steady_clock::now();
    int tenth = static_cast<int>(playedMs * 10 / totalMs);
    bool due = terminal_ ? now - last_ > std::chrono::milliseconds(500) : tenth > lastTenth_;
    if (!due || now - start_ < std::chrono::seconds(1)) return;
    last_ = now;
    lastTenth_ = tenth;
    std::fprintf(stderr, "%scamp_sim: %s of %s game time played (%d%%)%s", terminal_ ? "\r" : "",
                 campsim::FormatGameTime(playedMs).c_str(),
                 campsim::FormatGameTime(totalMs).c_str(),
                 static_cast<int>(playedMs * 100 / totalMs), terminal_ ? "" : "\n");
    shown_ = true;
  }
  void Done() {
    if (shown_ && terminal_) std::fputc('\n', stderr);
  }

 private:
  bool enabled_;
  bool terminal_;
  bool shown_ = false;
  int lastTenth_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point last_ = start_;
};

// The settings file the run hands the plugin, and where it was named, for messages.
std::string SettingsFile(const campsim::AppOptions& options, const campsim::Scenario& scenario,
                         std::string* namedBy) {
  if (!options.settings.empty()) {
    *namedBy = "--settings";
    return options.settings;
  }
  *namedBy = scenario.fileName + ":" + std::to_string(scenario.settingsLine);
  return scenario.settingsFile;
}

int RunOnLinux(const campsim::AppOptions& options, campsim::Scenario scenario) {
  std::FILE* trace = nullptr;
  if (!options.traceFile.empty()) {
    trace = std::fopen(options.traceFile.c_str(), "wb");
    if (trace == nullptr) {
      std::fprintf(stderr, "camp_sim: cannot write the trace to %s\n", options.traceFile.c_str());
      return 2;
    }
  }
  Progress progress(!options.quiet);
  campsim::PlayerSinks sinks;
  if (trace != nullptr) {
    sinks.trace = [trace](const std::string& line) {
      std::fputs(line.c_str(), trace);
      std::fputc('\n', trace);
    };
  }
  sinks.events = [](const campsim::CampEvent& event) {
    std::puts(campsim::EventLine(event).c_str());
  };
  sinks.progress = [&progress](uint64_t played, uint64_t total) { progress.Update(played, total); };

  // The plugin is linked in: a load maps nothing, it zeroes the statics and attaches.
  campsim::GameFolder folder = campsim::GameFolderIn(options.outDir);
  campsim::PluginHost host;
  host.modulePath = folder.plugin;
  host.logPath = folder.log;
  host.unload = sim::Detach;
  host.load = sim::LoadIntoRunningGame;

  int status = 0;
  {
    campsim::ScenarioPlayer player(std::move(scenario), sinks, host);
    sim::FreshLoad(player.Sim());
    uint64_t frames = player.Play(options.spanMs);
    // Unloading the library ends the run, as the game's exit would.
    player.Unload();
    progress.Done();
    std::fflush(stdout);
    size_t failures = player.Sim().Failures().size();
    std::fprintf(stderr, "camp_sim: %llu frames, %llu native calls, %zu failures\n",
                 static_cast<unsigned long long>(frames),
                 static_cast<unsigned long long>(player.Sim().GetRecorder().NativeCallsSeen()),
                 failures);
    status = failures == 0 ? 0 : 1;
    if (options.pictures) {
      std::string failed;
      if (!campsim::WritePictures(player.Record(), options.outDir, &failed)) {
        std::fprintf(stderr, "camp_sim: cannot write %s\n", failed.c_str());
        status = 2;
      }
    }
  }
  if (trace != nullptr) std::fclose(trace);
  return status;
}

// The cast of the run: the built-in camp unless --alone, then each --scene file that reads, with
// the messages --check prints of each on standard error. False when a file cannot be read.
bool RunCast(const campsim::AppOptions& options, campsim::Cast* cast, std::string* error) {
  if (!options.alone) campsim::AddBuiltInScene(cast);
  for (const std::string& scene : options.scenes) {
    std::ostringstream messages;
    int checked = campsim::CheckSceneFile(scene, campsim::GameNamesDir(), messages);
    std::fputs(messages.str().c_str(), stderr);
    if (checked == 2) {
      *error = "cannot read the scene file " + scene + " (named by --scene)";
      return false;
    }
    if (checked == 0) {
      campsim::AddSceneFile(scene, cast);
    } else {
      std::fprintf(stderr, "camp_sim: %s is played without; the plugin skips it too\n",
                   scene.c_str());
    }
  }
  campsim::NameObjectModels(campsim::GameNamesDir() + "/ped-models.tsv", cast);
  return true;
}

// Under Wine the stand-in host reads no scene file: the cast goes at the head of the scenario it
// plays, which the run writes into its output folder.
bool WineScenario(const std::string& outDir, const std::string& path, const campsim::Cast& cast,
                  bool withActions, const std::string& visits, std::string* played,
                  std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << campsim::CastLines(cast) << "# " << path << " follows\n";
  for (std::string line; std::getline(in, line);) {
    // The visits come after the file's actions, before its end.
    if (line.rfind("end ", 0) == 0) text << visits;
    if (withActions || line.rfind("at ", 0) != 0) text << line << "\n";
  }
  *played = outDir + "/played.camp";
  std::ofstream out(*played, std::ios::binary);
  out << text.str();
  out.close();
  if (!out) *error = "cannot write " + *played;
  return static_cast<bool>(out);
}

// --alone: the settings the run hands the plugin turn the built-in camp off, after whatever the
// named settings file says.
std::string SettingsTail(const campsim::AppOptions& options) {
  return options.alone ? "\n[Scenes]\nOff = " + campsim::BuiltInSceneName() + "\n" : "";
}

// The run's scenes as the plugin will read them from the game folder, with the run's settings.
// What the check says of each has been said already, by RunCast.
void ReadRunScenes(const campsim::AppOptions& options, const std::string& settings,
                   campsim::ScenesAsRead* scenes) {
  std::ostringstream said;
  campsim::ReadSettingsAsPlugin(settings, SettingsTail(options), &scenes->settings, said);
  std::vector<std::string> files;
  std::string error;
  campsim::SceneFilesOf(options.scenes, &files, &scenes->notListed, &error);
  campsim::GameNameLists lists;
  campsim::ReadScenesAsPlugin(files, scenes->settings, lists, scenes, said);
}

// Without a scenario the player visits every scene's talker, after the default scenario's own
// visit to the camp (or from the start, alone).
constexpr uint64_t kFirstVisitMs = 20000;
constexpr uint64_t kAfterTheCampMs = 30000;

std::vector<campsim::Action> VisitsOfRun(const campsim::ScenesAsRead& scenes,
                                         const campsim::Scenario& scenario) {
  const uint64_t from =
      scenario.actions.empty() ? kFirstVisitMs : scenario.actions.back().atMs + kAfterTheCampMs;
  std::vector<std::string> notes;
  std::vector<campsim::Action> visits =
      campsim::SceneVisits(scenes, scenario.cast, from, scenario.endMs, &notes);
  for (const std::string& note : notes) std::fprintf(stderr, "camp_sim: %s\n", note.c_str());
  return visits;
}

}  // namespace

int main(int argc, char** argv) {
  campsim::AppOptions options;
  std::string error;
  if (!campsim::ParseAppOptions(argc, argv, &options, &error)) {
    std::fprintf(stderr, "camp_sim: %s (see camp_sim --help)\n", error.c_str());
    return 2;
  }
  if (options.help) {
    campsim::Cast cast;
    campsim::AddBuiltInScene(&cast);
    std::fputs(
        campsim::AppUsage(campsim::DefaultScenarioPath(), campsim::DefaultWindowsBuildDir(), cast)
            .c_str(),
        stdout);
    return 0;
  }
  if (!options.checkPaths.empty())
    return campsim::CheckScenes(options.checkPaths, options.settings, campsim::GameNamesDir(),
                                std::cout, options.language);
  if (!options.listKind.empty()) {
    if (campsim::ListGameNames(campsim::GameNamesDir(), options.listKind, options.listFilter,
                               std::cout, &error))
      return 0;
    std::fprintf(stderr, "camp_sim: %s\n", error.c_str());
    return 2;
  }
  campsim::Cast cast;
  if (!RunCast(options, &cast, &error)) {
    std::fprintf(stderr, "camp_sim: %s\n", error.c_str());
    return 2;
  }
  std::string path = options.scenario.empty() ? campsim::DefaultScenarioPath() : options.scenario;
  campsim::Scenario scenario;
  // The default scenario's player visits the camp: alone, a scene plays its day without them.
  const bool withoutActions = options.alone && options.scenario.empty();
  campsim::Cast scenarioCast;
  if (withoutActions) campsim::AddBuiltInScene(&scenarioCast);
  if (!campsim::LoadScenarioFile(path, withoutActions ? scenarioCast : cast, &scenario, &error)) {
    // One line per error of the file, each saying whose it is.
    size_t start = 0;
    for (size_t end; (end = error.find('\n', start)) != std::string::npos; start = end + 1)
      std::fprintf(stderr, "camp_sim: %s\n", error.substr(start, end - start).c_str());
    std::fprintf(stderr, "camp_sim: %s\n", error.substr(start).c_str());
    return 2;
  }
  if (withoutActions) {
    scenario.actions.clear();
    scenario.cast = cast;
  }
  std::string namedBy;
  std::string settings = SettingsFile(options, scenario, &namedBy);
  campsim::ScenesAsRead scenes;
  ReadRunScenes(options, settings, &scenes);
  std::vector<campsim::Action> visits;
  if (options.scenario.empty()) visits = VisitsOfRun(scenes, scenario);
  scenario.actions.insert(scenario.actions.end(), visits.begin(), visits.end());
  campsim::GameFolderContents contents{settings, SettingsTail(options), options.scenes};
  if (options.wine) {
    // The runner installs the plugin and its settings itself, from one file.
    contents.settingsFile.clear();
    contents.settingsTail.clear();
  }
  bool prepared = campsim::PrepareGameFolder(options.outDir, contents, &error);
  if (prepared && options.wine && options.alone) {
    std::string alone = options.outDir + "/alone.ini";
    prepared = campsim::WriteSettings({settings, SettingsTail(options), {}}, alone, &error);
    settings = alone;
  }
  if (!prepared) {
    if (error.empty()) error = "cannot create " + options.outDir;
    if (!settings.empty()) error += " (named by " + namedBy + ")";
    std::fprintf(stderr, "camp_sim: %s\n", error.c_str());
    return 2;
  }

  int status;
  if (options.wine) {
    std::string windowsBuild =
        options.windowsBuild.empty() ? campsim::DefaultWindowsBuildDir() : options.windowsBuild;
    std::string played;
    status = WineScenario(options.outDir, path, scenario.cast, !withoutActions,
                          campsim::ActionLines(visits), &played, &error)
                 ? campsim::RunUnderWine(options, played, settings, windowsBuild, &error)
                 : -1;
    if (status < 0) {
      std::fprintf(stderr, "camp_sim: %s\n", error.c_str());
      return 2;
    }
  } else {
    status = RunOnLinux(options, std::move(scenario));
  }
  if (options.pictures && status != 2) {
    std::fprintf(stderr, "camp_sim: pictures %s/%s and %s/%s\n", options.outDir.c_str(),
                 campsim::kMapFileName, options.outDir.c_str(), campsim::kTimelineFileName);
  }
  if (!options.scenes.empty()) {
    std::ostringstream told;
    const bool skipped = campsim::TellScenesPlayed(scenes, "camp_sim: ", told);
    std::fputs(told.str().c_str(), stderr);
    if (skipped && status == 0) status = kSceneSkippedStatus;
  }
  return status;
}
