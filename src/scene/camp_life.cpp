#include "scene/camp_life.h"

#include "game/natives.h"
#include "runtime/log.h"
#include "scene/camp_log.h"
#include "scene/entity_distance.h"

namespace {

// The first %s is the heart character's name; the scene's name stands where the camp's does.
constexpr char kWorldRebuilt[] =
    "the script started again and %s (ped %u) is gone: the game rebuilt the world (a save was "
    "loaded); building the %s again";
constexpr char kWaitingForPlayerAway[] =
    "%s is gone; the %s is built again once the player is %.0f m from it (now %.0f m)";
constexpr char kRebuiltWhileAway[] =
    "%s is gone and the player is %.0f m from the %s: building the %s again";

// What is gone with the heart. Characters and objects are asked of the game by their handles,
// so the set-up makes only those that are missing, whichever way the heart went. A rebuilt world
// holds no prop set of the plugin's either; during play one may still stand where a second would
// double it, and the plugin keeps no prop-set handle to ask the game about.
enum class Loss : uint8_t { kWholeWorld, kHeartDuringPlay };

// The next tick's set-up builds what is missing, and every routine begins its day afresh.
void BuildAgain(const SceneDefinition& scene, SceneState& state, Loss loss) {
  state.setupDone = 0;
  for (int32_t& step : state.steps) step = 0;
  if (loss == Loss::kWholeWorld) {
    for (int32_t i = 0; i < scene.propsetCount; ++i) state.propsetsPlaced[i] = 0;
  }
}

void RebuildOnceThePlayerIsAway(const SceneDefinition& scene, SceneState& state) {
  const CharacterDefinition& heart = scene.characters[scene.heart];
  const float distance = DistanceFrom(PlayerPedId(), heart.position);
  // NaN, an answer the game gives for a player it cannot place, is not far away.
  if (distance >= kRebuildAwayDistance) {
    LogLine(kRebuiltWhileAway, heart.name, static_cast<double>(distance), scene.name, scene.name);
    state.life.awayWaitTold = false;
    BuildAgain(scene, state, Loss::kHeartDuringPlay);
  } else if (!state.life.awayWaitTold) {
    LogLine(kWaitingForPlayerAway, heart.name, scene.name,
            static_cast<double>(kRebuildAwayDistance), static_cast<double>(distance));
    state.life.awayWaitTold = true;
  }
}

}  // namespace

void NoteScriptStart(SceneState& state) { state.life.startPending = state.setupDone != 0; }

void FollowHeartGate(const SceneDefinition& scene, SceneState& state, bool heartExists) {
  const bool firstGateAfterStart = state.life.startPending;
  state.life.startPending = false;
  const Ped heart = state.characters[scene.heart];
  if (heartExists) {
    NoteHeartExists(scene, state.log, heart, true);
    state.life.awayWaitTold = false;
  } else if (firstGateAfterStart) {
    LogLine(kWorldRebuilt, scene.characters[scene.heart].name, heart, scene.name);
    BuildAgain(scene, state, Loss::kWholeWorld);
  } else {
    NoteHeartExists(scene, state.log, heart, false);
    if (scene.rebuildWhenGone) RebuildOnceThePlayerIsAway(scene, state);
  }
}
