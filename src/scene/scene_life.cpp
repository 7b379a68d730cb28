#include "scene/scene_life.h"

#include "game/natives.h"
#include "runtime/log.h"
#include "scene/entity_distance.h"
#include "scene/made_entity.h"
#include "scene/scene_log.h"

namespace {

// The first %s is the heart character's name; the scene's name stands where the camp's does.
constexpr char kWorldRebuilt[] =
    "the script started again and %s (ped %u) is gone: the game rebuilt the world (a save was "
    "loaded); building the %s again";
constexpr char kWorldRebuiltAfterHeartWent[] =
    "the script started again, %s (ped %u) had gone before it and nothing else of the scene "
    "stands: the game rebuilt the world (a save was loaded); building the %s again";
constexpr char kWaitingForPlayerAway[] =
    "%s is gone; the %s is built again once the player is %.0f m from it (now %.0f m)";
constexpr char kRebuiltWhileAway[] =
    "%s is gone and the player is %.0f m from the %s: building the %s again";

// A condition of a rule: it holds whatever the answer, or only for yes, or only for no.
enum class Is : uint8_t { kAny, kYes, kNo };

// What the plugin does about the gate's answer.
enum class Response : uint8_t {
  kCarryOn,               // the heart is there: the prop sets and the routines go on
  kBuildWholeSceneAgain,  // the world was rebuilt: everything, prop sets too, is made again
  kBuildAgainOnceAway,    // the heart went during play: the scene comes back out of sight
  kLeaveGone,             // the heart went during play: the routines stop, as the player chose
};

// One situation and what it leads to. The rows are read in order; the first that fits applies.
struct LifeRule {
  Is heartHere;            // the gate's answer now
  Is firstGateAfterStart;  // the first gate after a start of the script
  Is somethingStands;      // asked only at the first gate after a start with the heart gone
  Is rebuildWhenGone;      // the scene's RebuildWhenGone
  Response response;
};

constexpr LifeRule kLifeRules[] = {
    {Is::kYes, Is::kAny, Is::kAny, Is::kAny, Response::kCarryOn},
    // A loaded save rebuilds the world from the save, which holds nothing a script made: none of
    // the scene's characters or objects stands with its model, whether the heart stood at the
    // last gate or had gone before it. A reload or a restart of the script in a running world
    // leaves what the scene made where it was.
    {Is::kNo, Is::kYes, Is::kNo, Is::kAny, Response::kBuildWholeSceneAgain},
    // Gone during play, or gone before a start that found the rest of the scene standing (a
    // reload, or a restart in a running world): the running game's answer.
    {Is::kNo, Is::kAny, Is::kAny, Is::kYes, Response::kBuildAgainOnceAway},
    {Is::kNo, Is::kAny, Is::kAny, Is::kNo, Response::kLeaveGone},
};

bool Fits(Is condition, bool value) {
  return condition == Is::kAny || (condition == Is::kYes) == value;
}

Response ResponseTo(bool heartHere, bool firstGateAfterStart, bool somethingStands,
                    bool rebuildWhenGone) {
  for (const LifeRule& rule : kLifeRules) {
    if (Fits(rule.heartHere, heartHere) && Fits(rule.firstGateAfterStart, firstGateAfterStart) &&
        Fits(rule.somethingStands, somethingStands) &&
        Fits(rule.rebuildWhenGone, rebuildWhenGone)) {
      return rule.response;
    }
  }
  return Response::kLeaveGone;
}

// What is gone with the heart. Characters and objects are asked of the game by their handles,
// so the set-up makes only those that are missing, whichever way the heart went. A rebuilt world
// holds no prop set of the plugin's either; during play one may still stand where a second would
// double it, and the plugin keeps no prop-set handle to ask the game about.
enum class Loss : uint8_t { kWholeWorld, kHeartDuringPlay };

// The next tick's set-up builds what is missing, and every routine begins its day afresh.
void BuildAgain(const SceneDefinition& scene, SceneState& state, Loss loss) {
  state.setupDone = 0;
  state.rebuilding = 1;
  for (int32_t& step : state.steps) step = 0;
  if (loss == Loss::kWholeWorld) {
    for (int32_t i = 0; i < scene.propsetCount; ++i) {
      state.propsetsPlaced[i] = 0;
      state.propsets[i] = 0;
    }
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

namespace {

// Whether anything the scene made, but the heart, still stands with the model it was made of.
// A rebuilt world holds none of it, and the game may hand its numbers to others; after a reload
// or a restart in a running world the objects at least still stand, as no player can remove
// them, and the prop sets beside them must not be placed a second time.
//
// A scene that made nothing but its heart (one character and no objects) has nothing to tell a
// load from a reload after she vanished: nothing stands in either. The rule then builds her
// again, prop sets too, at once. A load must bring the scene back, and comes in every game; a
// plugin reload in a running game is a modder's tool, and building one character again, seen
// or not, is the lesser harm than a scene that never comes back after a load.
//
// Asked only at the first gate after a start with the heart gone, so play costs what it did;
// a handle of 0 was never made and is not asked about.
bool SomethingMadeStands(const SceneDefinition& scene, const SceneState& state) {
  for (int32_t i = 0; i < scene.characterCount; ++i) {
    if (i != scene.heart && StandsAsMade(state.characters[i], scene.characters[i].model)) {
      return true;
    }
  }
  for (int32_t i = 0; i < scene.objectCount; ++i) {
    if (StandsAsMade(state.objects[i], scene.objects[i].model)) return true;
  }
  return false;
}

}  // namespace

void NoteScriptStart(SceneState& state) { state.life.startPending = state.setupDone != 0; }

bool AskHeartGate(const SceneDefinition& scene, const SceneState& state) {
  const Ped heart = state.characters[scene.heart];
  if (!DoesEntityExist(heart)) return false;
  // After a start the world may have been rebuilt, and the game hands numbers out again: the
  // heart's number may now be a stranger's. Asked only then, so a tick of play costs what it did.
  return !state.life.startPending || GetEntityModel(heart) == scene.characters[scene.heart].model;
}

void FollowHeartGate(const SceneDefinition& scene, SceneState& state, bool heartExists) {
  const bool firstGateAfterStart = state.life.startPending;
  const bool somethingStands =
      firstGateAfterStart && !heartExists && SomethingMadeStands(scene, state);
  const bool heartWasThere = state.heartAtLastGate != 0;
  state.life.startPending = false;
  state.heartAtLastGate = heartExists ? 1 : 0;
  const Ped heart = state.characters[scene.heart];
  switch (ResponseTo(heartExists, firstGateAfterStart, somethingStands, scene.rebuildWhenGone)) {
    case Response::kCarryOn:
      NoteHeartExists(scene, state.log, heart, true);
      state.life.awayWaitTold = false;
      return;
    case Response::kBuildWholeSceneAgain:
      LogLine(heartWasThere ? kWorldRebuilt : kWorldRebuiltAfterHeartWent,
              scene.characters[scene.heart].name, heart, scene.name);
      BuildAgain(scene, state, Loss::kWholeWorld);
      return;
    case Response::kBuildAgainOnceAway:
      NoteHeartExists(scene, state.log, heart, false);
      RebuildOnceThePlayerIsAway(scene, state);
      return;
    case Response::kLeaveGone:
      NoteHeartExists(scene, state.log, heart, false);
      return;
  }
}
