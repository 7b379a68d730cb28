#include "scene_tick_kinds.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/folder_look.h"
#include "runtime/platform_files.h"
#include "script/scenes.h"
#include "sim/linux_plugin.h"
#include "sim/world.h"

namespace cost {
namespace {

constexpr const char* kSceneName = "quiet_reader";
constexpr const char* kPromptLabel = "Ask about the journal";
// Her routine's states, as the file orders them: 0 coffee (timed), 3 back to the bench once she
// has arrived at the end of her stroll.
constexpr int32_t kCoffeeState = 0;
constexpr int32_t kBackToTheBenchState = 3;

bool Fail(const char** why, const char* reason) {
  *why = reason;
  return false;
}

Scene* ReaderScene() {
  for (int32_t i = 0; i < gScenes.count; ++i) {
    if (std::strcmp(gScenes.slots[i].file.scene.name, kSceneName) == 0) return &gScenes.slots[i];
  }
  return nullptr;
}

// The scene read and set up, and her routine on its first, timed state; beside the camp, the
// camp's routines on theirs too (or awaiting arrivals).
bool SetUpScene(sim::Simulation& simulation, const SceneTickKindInfo& kind, const char** why) {
  if (kind.besideTheCamp) {
    TickKind camp = kind.kind == SceneTickKind::IdleOnArrival ? TickKind::IdleOnArrivals
                                                              : TickKind::IdleOnTimers;
    if (!PrepareTicks(simulation, camp, why)) return false;
  } else {
    simulation.RunFrames(2);
  }
  Scene* scene = ReaderScene();
  if (scene == nullptr) return Fail(why, "the example scene was not read from the game folder");
  if (!simulation.RunUntil([scene] { return scene->state.setupDone != 0; }, 2000)) {
    return Fail(why, "the example scene was not set up");
  }
  if (!kind.besideTheCamp && simulation.GetWorld().PedsCreated().size() != 1) {
    return Fail(why, "the camp was not turned off: more characters than hers were made");
  }
  HoldAllTimers(simulation);
  simulation.RunFrame();
  return scene->state.steps[0] == kCoffeeState ||
         Fail(why, "her routine is not on its first timed state");
}

}  // namespace

sim::SimOptions SceneRunOptions(bool besideTheCamp) {
  std::string folder = (std::filesystem::temp_directory_path() / "camp-scene-XXXXXX").string();
  sim::SimOptions options;
  if (mkdtemp(folder.data()) == nullptr) return options;
  std::filesystem::create_directories(folder + "/CampScene/scenes");
  std::error_code error;
  std::filesystem::copy_file(CAMP_EXAMPLE_SCENE, folder + "/CampScene/scenes/quiet_reader.toml",
                             error);
  if (!besideTheCamp) std::ofstream(folder + "/CampScene.ini") << "[Scenes]\nOff = camp\n";
  options.pluginPath = folder + "/CampScene.asi";
  // The log stamps local time: glibc's first reading of the time zone allocates, the game's
  // Windows does not, and the allocations in a tick are counted.
  LocalWallClock();
  return options;
}

bool PrepareSceneTicks(sim::Simulation& simulation, const SceneTickKindInfo& kind,
                       const char** why) {
  if (!SetUpScene(simulation, kind, why)) return false;
  Scene& scene = *ReaderScene();
  sim::World& world = simulation.GetWorld();
  const uint32_t reader = scene.state.characters[0];
  const size_t prompts = kind.besideTheCamp ? 8 : 1;  // the camp's seven are on her model too
  switch (kind.kind) {
    case SceneTickKind::IdleOnTimer:
    case SceneTickKind::IdleWithALook:
      break;
    case SceneTickKind::IdleOnArrival:
      // She sits on the bench, far from the end of her stroll, and goes nowhere.
      scene.state.steps[0] = kBackToTheBenchState;
      world.SetBlocked(reader, true);
      break;
    case SceneTickKind::TargetingTheReader:
    case SceneTickKind::ConversationFrame:
      world.SetTarget(reader);
      HoldAllTimers(simulation);
      simulation.RunFrame();
      if (world.ValidPromptCount() != prompts) return Fail(why, "her prompts were not registered");
      if (kind.kind == SceneTickKind::TargetingTheReader) break;
      world.SetSpeechFrames(1 << 30);
      if (!world.CompleteHold(kPromptLabel)) return Fail(why, "no prompt of hers to hold");
      HoldAllTimers(simulation);
      simulation.RunFrame();
      if (world.SpokenLines().size() != 1) return Fail(why, "her conversation did not start");
      break;
  }
  if (!simulation.Failures().empty()) return Fail(why, "the stand-in reported a failure");
  return true;
}

std::unique_ptr<sim::Simulation> StartSceneAt(const SceneTickKindInfo& kind, const char** why) {
  sim::SimOptions options = SceneRunOptions(kind.besideTheCamp);
  options.keepEvents = false;
  auto simulation = std::make_unique<sim::Simulation>(options);
  sim::FreshLoad(*simulation);
  if (!PrepareSceneTicks(*simulation, kind, why)) return nullptr;
  return simulation;
}

void HoldAllTimers(sim::Simulation& simulation) {
  for (int32_t i = 0; i < gScenes.count; ++i) {
    gScenes.slots[i].state.lastStepTick = static_cast<uint32_t>(simulation.NowMs());
  }
}

void HoldAllTimersAndLook(sim::Simulation& simulation) {
  simulation.JumpClock(kFolderLookIntervalMs);
  HoldAllTimers(simulation);
}

HoldTicks HoldFor(const SceneTickKindInfo& kind) {
  return kind.kind == SceneTickKind::IdleWithALook ? HoldAllTimersAndLook : HoldAllTimers;
}

}  // namespace cost
