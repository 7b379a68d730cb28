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
  Is heartHere;        // the gate's answer now
  Is startAfterHeart;  // first gate after a start of the script, the heart there at the last
                       // gate before it and none of the scene's other characters standing now:
                       // only a rebuilt world takes them all between the two
  Is rebuildWhenGone;  // the scene's RebuildWhenGone
  Response response;
};

constexpr LifeRule kLifeRules[] = {
    {Is::kYes, Is::kAny, Is::kAny, Response::kCarryOn},
    {Is::kNo, Is::kYes, Is::kAny, Response::kBuildWholeSceneAgain},
    // Gone during play, or already gone before the script started (a reload or a load that
    // followed its going): the running game's answer, whatever restarted the script.
    {Is::kNo, Is::kNo, Is::kYes, Response::kBuildAgainOnceAway},
    {Is::kNo, Is::kNo, Is::kNo, Response::kLeaveGone},
};

bool Fits(Is condition, bool value) {
  return condition == Is::kAny || (condition == Is::kYes) == value;
}

Response ResponseTo(bool heartHere, bool startAfterHeart, bool rebuildWhenGone) {
  for (const LifeRule& rule : kLifeRules) {
    if (Fits(rule.heartHere, heartHere) && Fits(rule.startAfterHeart, startAfterHeart) &&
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

namespace {

// Whether a character other than the heart still stands as the scene made it. A rebuilt world
// holds none of them; a heart who went on her own (during a long wait that a restart of the
// script cut short) leaves the others standing, and the prop sets beside them must not be placed
// a second time. Asked only when the heart is gone at the first gate after a start, so play
// costs what it did; a handle of 0 was never made and is not asked about.
bool AnotherCharacterStands(const SceneDefinition& scene, const SceneState& state) {
  for (int32_t i = 0; i < scene.characterCount; ++i) {
    const Ped ped = state.characters[i];
    if (i == scene.heart || ped == 0 || !DoesEntityExist(ped)) continue;
    if (GetEntityModel(ped) == scene.characters[i].model) return true;
  }
  return false;
}

}  // namespace

void NoteScriptStart(SceneState& state) {
  state.life.startPending = state.setupDone != 0 && state.heartAtLastGate != 0;
}

bool AskHeartGate(const SceneDefinition& scene, const SceneState& state) {
  const Ped heart = state.characters[scene.heart];
  if (!DoesEntityExist(heart)) return false;
  // After a start the world may have been rebuilt, and the game hands numbers out again: the
  // heart's number may now be a stranger's. Asked only then, so a tick of play costs what it did.
  return !state.life.startPending || GetEntityModel(heart) == scene.characters[scene.heart].model;
}

void FollowHeartGate(const SceneDefinition& scene, SceneState& state, bool heartExists) {
  const bool startAfterHeart =
      state.life.startPending && (heartExists || !AnotherCharacterStands(scene, state));
  state.life.startPending = false;
  state.heartAtLastGate = heartExists ? 1 : 0;
  const Ped heart = state.characters[scene.heart];
  switch (ResponseTo(heartExists, startAfterHeart, scene.rebuildWhenGone)) {
    case Response::kCarryOn:
      NoteHeartExists(scene, state.log, heart, true);
      state.life.awayWaitTold = false;
      return;
    case Response::kBuildWholeSceneAgain:
      LogLine(kWorldRebuilt, scene.characters[scene.heart].name, heart, scene.name);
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
