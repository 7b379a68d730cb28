#include "byte_steered_run.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "byte_choices.h"
#include "hardening/coming_scene.h"
#include "hardening/scene_invariants.h"
#include "sim/hostile_world.h"
#include "sim/linux_plugin.h"
#include "sim/simulation.h"

namespace {

// Frame 0 at an ordinary reading, 20 s before the low 32 bits of the clock roll over, and after
// several roll-overs: the first byte picks one.
constexpr uint64_t kStartClocks[] = {1000000, (1ull << 32) - 20000, (5ull << 32) + 123456};
// The clock's step per frame, picked by the second byte: a smooth game, and hitching ones whose
// long frames carry the routines' timers through many more of their steps in the same frames.
constexpr uint32_t kFrameSteps[] = {33, 250, 1000, 4000};
// Once the input is used up the honest game plays on this long (about 20 s of game time): the
// camp stands about 190 frames after a clean start, and its routines and prompts then run a
// while, so a state the adversary left bent has time to show.
constexpr uint64_t kFramesAfterInput = 600;
// An upper bound whatever the input's length, so one execution stays short.
constexpr uint64_t kMaxFrames = 6000;

// The settings file the run starts with, picked by the third byte: none (the defaults), and the
// camp rebuilt when Sadie is gone, said off, or the camp turned off; last, the defaults with a
// scene beside the camp that comes and goes with the world (hardening/coming_scene.h).
struct StartFiles {
  const char* settings;
  bool comingScene;
};
constexpr StartFiles kStartFiles[] = {
    {nullptr, false},
    {"[Camp]\nRebuildWhenGone = true\n", false},
    {"[Camp]\nRebuildWhenGone = false\n", false},
    {"[Camp]\nEnabled = false\n", false},
    {nullptr, true},
};
// Then the game's life, as a schedule of this many entries of three bytes: the event (0: none,
// else a LifeEvent plus one) and the frames after the entry before, up to kMaxEventGap. Read in
// one piece before the run, so the adversary's bytes that follow are the same whatever the
// schedule holds: an input without events plays exactly as it did before there were any.
constexpr size_t kScheduledEvents = 8;
constexpr uint32_t kMaxEventGap = 2048;
// How the run ends, picked by the last byte of the header: an unload inside the running game,
// or the process's exit with the plugin loaded.
constexpr uint32_t kEndings = 2;

struct ScheduledEvent {
  uint64_t frame;
  sim::LifeEvent event;
};

// The plugin's folder for all runs of this process: its settings file and its log.
class PluginFolder {
 public:
  PluginFolder() {
    path_ = (std::filesystem::temp_directory_path() / "camp-fuzz-XXXXXX").string();
    if (mkdtemp(path_.data()) == nullptr) path_.clear();
  }
  ~PluginFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  bool Made() const { return !path_.empty(); }
  std::string Plugin() const { return path_ + "/CampScene.asi"; }
  std::string Settings() const { return path_ + "/CampScene.ini"; }
  std::string ComingScene() const { return path_ + "/CampScene/scenes/watcher.toml"; }

 private:
  std::string path_;
};

bool WriteStartFile(const std::string& path, const char* text) {
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  if (text == nullptr) return true;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  std::fputs(text, file);
  return std::fclose(file) == 0;
}

}  // namespace

std::string RunAgainstBytes(const uint8_t* data, size_t size,
                            const sim::Recorder::Observer& watch) {
  static PluginFolder folder;
  if (!folder.Made()) return "stand-in failure: no temporary folder for the plugin";
  ByteChoices choices(data, size);
  hardening::SceneInvariants invariants;
  sim::SimOptions options;
  options.startMs = kStartClocks[choices.Below(sizeof kStartClocks / sizeof kStartClocks[0])];
  options.frameStepMs = kFrameSteps[choices.Below(sizeof kFrameSteps / sizeof kFrameSteps[0])];
  const StartFiles& start = kStartFiles[choices.Below(sizeof kStartFiles / sizeof kStartFiles[0])];
  ScheduledEvent schedule[kScheduledEvents];
  size_t scheduled = 0;
  uint64_t frameOfEntry = 0;
  for (size_t i = 0; i < kScheduledEvents; ++i) {
    const uint32_t event = choices.Below(sim::kLifeEventCount + 1);
    frameOfEntry += choices.Below(kMaxEventGap);
    if (event != 0) schedule[scheduled++] = {frameOfEntry, static_cast<sim::LifeEvent>(event - 1)};
  }
  const bool exitTheProcess = choices.Below(kEndings) == 1;
  if (!WriteStartFile(folder.Settings(), start.settings)) {
    return "stand-in failure: cannot write the settings file " + folder.Settings();
  }
  if (!WriteStartFile(folder.ComingScene(),
                      start.comingScene ? hardening::kWatcherScene : nullptr)) {
    return "stand-in failure: cannot write the scene file " + folder.ComingScene();
  }
  if (start.comingScene) {
    invariants.WatchComingScene(hardening::kWatcherName, hardening::kWatcherModel, 1);
  }
  options.pluginPath = folder.Plugin();
  options.keepEvents = false;
  options.maxCallsWithoutYield = hardening::kMaxCallsWithoutYield;
  options.observer = [&invariants, &watch](const sim::Event& e) {
    invariants.Observe(e);
    if (watch) watch(e);
  };
  sim::Simulation simulation(options);
  sim::FreshLoad(simulation);
  sim::HostileLife life;
  life.reloadPlugin = [&simulation] { sim::ReloadPlugin(simulation); };
  life.settingsPath = folder.Settings();
  sim::HostileWorld adversary(simulation, choices, life);

  std::string fault;
  uint64_t framesAfterInput = 0;
  size_t nextEvent = 0;
  for (uint64_t frame = 0; frame < kMaxFrames && framesAfterInput < kFramesAfterInput; ++frame) {
    if (choices.Exhausted()) ++framesAfterInput;
    while (nextEvent < scheduled && schedule[nextEvent].frame <= frame) {
      adversary.Live(schedule[nextEvent++].event);
    }
    adversary.RunFrame();
    if (!simulation.Failures().empty()) {
      fault = "stand-in failure: " + simulation.Failures().front();
      break;
    }
    invariants.AfterFrame(simulation.GetWorld(), &adversary);
    if (!invariants.Violation().empty()) {
      fault = "invariant broken: " + invariants.Violation();
      break;
    }
  }
  const sim::ScriptState state = simulation.State();
  // A load's loading screen or a reload may leave the script registered, its start pending.
  if (fault.empty() && state != sim::ScriptState::Running &&
      state != sim::ScriptState::Registered) {
    fault = "script not running: it finished or was abandoned";
  }
  if (exitTheProcess) {
    sim::EndProcess(simulation);
  } else {
    sim::Detach(simulation);
  }
  return fault;
}
