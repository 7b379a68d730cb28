/*
 * Writes a game folder full of scene files at the format's limits, then runs a simulation on it
 * until every scene has either set itself up or gone away. The file text is built first, by string
 * assembly; the plugin reads it during the first frame, and from then on progress is judged from
 * the global gScenes record. StartPresenceAt chains the steps: options and files, fresh load, then
 * settling. The two kinds of run differ only in the hours written to the files.
 */
#include "presence_tick_kinds.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/platform_files.h"
#include "scene_tick_kinds.h"
#include "script/scenes.h"
#include "sim/linux_plugin.h"
#include "sim/world.h"

namespace cost {
namespace {

// The scenes stand side by side, 40 m apart, and the player among them.
constexpr float kFirstX = 2000.0f;
// With seven scenes the x origins run from 2000 to 2240.
constexpr float kSceneSpacing = 40.0f;
constexpr float kY = 2000.0f;
constexpr float kZ = 100.0f;
// LimitScene appends one entry per prompt to a string, so the list must grow with kMaxPrompts: a
// missing entry would be a null pointer there.
constexpr const char* kControls[kMaxPrompts] = {"INPUT_CONTEXT_A",
                                                "INPUT_CONTEXT_B",
                                                "INPUT_CONTEXT_X",
                                                "INPUT_CONTEXT_Y",
                                                "INPUT_LOOK_BEHIND",
                                                "INPUT_SADDLE_TRANSFER",
                                                "INPUT_INTERACT_HORSE_BRUSH",
                                                "INPUT_INTERACT_HORSE_FEED"};
constexpr const char* kWeathers[kMaxPresentWeathers] = {
    "SUNNY", "RAIN", "THUNDERSTORM", "CLOUDS", "FOG", "DRIZZLE", "OVERCAST", "SNOW"};

bool Fail(const char** why, const char* reason) {
  *why = reason;
  return false;
}

// One decimal each and the fixed height: Place(2040, 2005) gives "[2040.0, 2005.0, 100.0]".
std::string Place(float x, float y) {
  char text[64];
  std::snprintf(text, sizeof text, "[%.1f, %.1f, %.1f]", x, y, kZ);
  return text;
}

// Every condition at its fullest: the hours, eight weathers and the farthest distance. The
// stand-in's clock stands at noon, inside the hours of a scene there and outside those of one
// away.
std::string Conditions(bool there) {
  // The first hour doubles as a mark: PreparePresenceTicks reads fromHour back, 6 meaning a scene
  // that should be there, so the two must change together.
  std::string text = there ? "\n[present]\nhours = [6, 18]\nweather = ["
                           : "\n[present]\nhours = [1, 2]\nweather = [";
  for (int w = 0; w < kMaxPresentWeathers; ++w)
    text += std::string(w ? ", " : "") + "\"" + kWeathers[w] + "\"";
  return text + "]\nwithin = 1000.0\n";
}

// One scene at the limits of what a tick pays for: sixteen map layers each way, eight characters
// each with a routine of two timed states, sixteen objects, four prop sets and eight prompts.
std::string LimitScene(int scene, bool there) {
  const float x = kFirstX + kSceneSpacing * static_cast<float>(scene);
  std::string text =
      "name = \"limits_" + std::to_string(scene) + "\"\n" + Conditions(there) + "\n[map_layers]\n";
  std::string request, remove;
  for (int i = 0; i < kMaxMapLayers; ++i) {
    // A stride of 100 per scene keeps the sixteen ids of neighbouring scenes apart: scene 2, layer
    // 3 requests 0x10000 + 203 and removes 0x20000 + 203.
    request += (i ? ", " : "") + std::to_string(0x10000 + scene * 100 + i);
    remove += (i ? ", " : "") + std::to_string(0x20000 + scene * 100 + i);
  }
  text += "request = [" + request + "]\nremove = [" + remove + "]\n";
  for (int c = 0; c < kMaxCharacters; ++c) {
    // Models are numbered 16 apart per scene and objects 32 apart, so no two scenes share one:
    // scene 1's characters start at 0xA010, its objects at 0xC020.
    text += "\n[[characters]]\nid = \"c" + std::to_string(c) + "\"\nname = \"c" +
            std::to_string(c) + "\"\nmodel = " + std::to_string(0xA000 + scene * 16 + c) +
            "\nplace = " + Place(x + static_cast<float>(c), kY) +
            "\nrelationship = \"REL_CIVMALE\"\n";
  }
  for (int o = 0; o < kMaxObjects; ++o) {
    text += "\n[[objects]]\nmodel = " + std::to_string(0xC000 + scene * 32 + o) +
            "\nplace = " + Place(x + static_cast<float>(o), kY + 5.0f) + "\n";
  }
  for (int p = 0; p < kMaxPropsets; ++p) {
    text += "\n[[propsets]]\nname = \"pg_limits_" + std::to_string(scene) + "_" +
            std::to_string(p) + "\"\nplace = " + Place(x, kY + 10.0f) + "\n";
  }
  for (int c = 0; c < kMaxCharacters; ++c) {
    text += "\n[[routines]]\ncharacter = \"c" + std::to_string(c) + "\"\n";
    for (const char* state : {"first", "second"}) {
      text += "\n[[routines.states]]\nname = \"" + std::string(state) +
              "\"\nafter_ms = 60000\nactions = [{ scenario = \"WORLD_HUMAN_COFFEE_DRINK\" }]\n"
              "reset_timer = true\n";
    }
  }
  text += "\n[talker]\ncharacter = \"c0\"\n";
  for (int p = 0; p < kMaxPrompts; ++p) {
    text += "\n[[prompts]]\nlabel = \"Talk " + std::to_string(p) + "\"\ncontrol = \"" +
            kControls[p] + "\"\nconversation = \"talk\"\n";
  }
  text +=
      "\n[[conversations]]\nid = \"talk\"\nlines = [{ player = \"GREET_MED\", variation = [1, 6] "
      "}]\n";
  return text;
}

// True when the record holds exactly the camp's slot and the limit scenes, and each of the latter
// is playing and passes the test. Slot 0 is skipped because it stays the camp's even when turned
// off. The test is a plain function pointer, so a lambda passed here cannot capture anything.
bool AllLimitScenes(bool (*each)(const Scene&)) {
  if (gScenes.count != kLimitScenes + 1) return false;
  for (int32_t i = 1; i < gScenes.count; ++i) {
    if (!gScenes.slots[i].playing || !each(gScenes.slots[i])) return false;
  }
  return true;
}

}  // namespace

sim::SimOptions PresenceRunOptions(const PresenceTickKindInfo& kind) {
  std::string folder = (std::filesystem::temp_directory_path() / "camp-presence-XXXXXX").string();
  sim::SimOptions options;
  // mkdtemp replaces the X's inside folder itself, so every path below is built from the finished
  // name. If it fails, the options go back without a plugin path.
  if (mkdtemp(folder.data()) == nullptr) return options;
  std::filesystem::create_directories(folder + "/CampScene/scenes");
  for (int scene = 0; scene < kLimitScenes; ++scene) {
    std::ofstream(folder + "/CampScene/scenes/limits_" + std::to_string(scene) + ".toml")
        << LimitScene(scene, kind.kind == PresenceTickKind::AllThere);
  }
  std::ofstream(folder + "/CampScene.ini") << "[Scenes]\nOff = camp\n";
  options.pluginPath = folder + "/CampScene.asi";
  // The first reading of local time can allocate in the C library; doing it here keeps that out of
  // the measured ticks.
  LocalWallClock();
  return options;
}

bool PreparePresenceTicks(sim::Simulation& simulation, const PresenceTickKindInfo& kind,
                          const char** why) {
  sim::World& world = simulation.GetWorld();
  // Beside the middle scene, at x 2120 and 20 m short of the row: the outermost origins lie 120 m
  // away along x, well within the 1000 m condition.
  world.TeleportPlayer({kFirstX + kSceneSpacing * 3.0f, kY - 20.0f, kZ});
  simulation.RunFrames(1);
  if (!AllLimitScenes([](const Scene&) { return true; })) {
    return Fail(why, "the seven scenes at the limits were not all read");
  }
  const bool there = kind.kind == PresenceTickKind::AllThere;
  // Presence alone is not enough for the scenes that stay: their prop sets and set-up must be
  // finished too, or the measured ticks would still include that work.
  const bool settled = simulation.RunUntil(
      [there] {
        return AllLimitScenes([](const Scene& scene) {
                 // The expected presence comes from the scene's own file, since this inner lambda
                 // cannot capture the kind.
                 return scene.state.life.presence == (scene.file.scene.present.fromHour == 6
                                                          ? ScenePresence::kThere
                                                          : ScenePresence::kAway);
               }) &&
               (!there || AllLimitScenes([](const Scene& scene) {
                 for (const uint8_t placed : scene.state.propsetsPlaced)
                   if (placed == 0) return false;
                 return scene.state.setupDone != 0;
               }));
      },
      3000);
  if (!settled)
    return Fail(why, there ? "the scenes did not all stand" : "the scenes did not all leave");
  // Timers are held before the extra frame so that no routine's timed state comes due in it; any
  // failure recorded up to then is caught below.
  HoldAllTimers(simulation);
  simulation.RunFrame();
  if (!simulation.Failures().empty()) return Fail(why, "the stand-in reported a failure");
  return true;
}

std::unique_ptr<sim::Simulation> StartPresenceAt(const PresenceTickKindInfo& kind,
                                                 const char** why) {
  // The files must exist before the simulation is built and loaded, as the plugin path in the
  // options points into their folder.
  sim::SimOptions options = PresenceRunOptions(kind);
  options.keepEvents = false;
  auto simulation = std::make_unique<sim::Simulation>(options);
  sim::FreshLoad(*simulation);
  if (!PreparePresenceTicks(*simulation, kind, why)) return nullptr;
  return simulation;
}

}  // namespace cost
