#include "scene/camp_life.h"

#include "game/natives.h"
#include "runtime/log.h"
#include "runtime/settings.h"
#include "scene/camp_log.h"
#include "scene/camp_points.h"
#include "scene/entity_distance.h"
#include "scene/scene_state.h"

CampLife gCampLife;

namespace {

constexpr char kWorldRebuilt[] =
    "the script started again and Sadie (ped %u) is gone: the game rebuilt the world (a save was "
    "loaded); building the camp again";
constexpr char kWaitingForPlayerAway[] =
    "Sadie is gone; the camp is built again once the player is %.0f m from it (now %.0f m)";
constexpr char kRebuiltWhileAway[] =
    "Sadie is gone and the player is %.0f m from the camp: building the camp again";

// A condition of a rule: it holds whatever the answer, or only for yes, or only for no.
enum class Is : uint8_t { kAny, kYes, kNo };

// What the plugin does about the gate's answer.
enum class Response : uint8_t {
  kCarryOn,              // Sadie is there: the prop sets and the routines go on
  kBuildWholeCampAgain,  // the world was rebuilt: everything, prop sets too, is made again
  kBuildAgainOnceAway,   // Sadie went during play: the camp comes back out of the player's sight
  kLeaveGone,            // Sadie went during play: the routines stop, as the player chose
};

// One situation and what it leads to. The rows are read in order; the first that fits applies.
struct LifeRule {
  Is sadieHere;        // the gate's answer now
  Is startAfterSadie;  // first gate after a start of the script, Sadie there at the last gate
                       // before it: only a rebuilt world takes her between the two
  Is rebuildWhenGone;  // [Camp] RebuildWhenGone
  Response response;
};

constexpr LifeRule kLifeRules[] = {
    {Is::kYes, Is::kAny, Is::kAny, Response::kCarryOn},
    {Is::kNo, Is::kYes, Is::kAny, Response::kBuildWholeCampAgain},
    // Gone during play, or already gone before the script started (a reload or a load that
    // followed her going): the running game's answer, whatever restarted the script.
    {Is::kNo, Is::kNo, Is::kYes, Response::kBuildAgainOnceAway},
    {Is::kNo, Is::kNo, Is::kNo, Response::kLeaveGone},
};

bool Fits(Is condition, bool value) {
  return condition == Is::kAny || (condition == Is::kYes) == value;
}

Response ResponseTo(bool sadieHere, bool startAfterSadie, bool rebuildWhenGone) {
  for (const LifeRule& rule : kLifeRules) {
    if (Fits(rule.sadieHere, sadieHere) && Fits(rule.startAfterSadie, startAfterSadie) &&
        Fits(rule.rebuildWhenGone, rebuildWhenGone)) {
      return rule.response;
    }
  }
  return Response::kLeaveGone;
}

// The next tick's set-up builds what is missing, and every routine begins its day afresh. A
// rebuilt world holds no prop set of the plugin's; during play one may still stand where a
// second would double it, and the plugin keeps no prop-set handle to ask the game about.
void BuildCampAgain(bool propsetsGone) {
  gScene.sceneSpawned = 0;
  gScene.campRebuilt = 1;
  gScene.sadieStep = 0;
  gScene.dogStep = 0;
  gScene.wolfStep = 0;
  gScene.horseStep = 0;
  if (propsetsGone) {
    gScene.firePropsetSpawned = 0;
    gScene.hangPropsetSpawned = 0;
  }
}

void RebuildOnceThePlayerIsAway() {
  const float distance = DistanceFrom(PlayerPedId(), kSadieHome);
  // NaN, an answer the game gives for a player it cannot place, is not far away.
  if (distance >= kRebuildAwayDistance) {
    LogLine(kRebuiltWhileAway, static_cast<double>(distance));
    gCampLife.awayWaitTold = false;
    BuildCampAgain(false);
  } else if (!gCampLife.awayWaitTold) {
    LogLine(kWaitingForPlayerAway, static_cast<double>(kRebuildAwayDistance),
            static_cast<double>(distance));
    gCampLife.awayWaitTold = true;
  }
}

}  // namespace

bool AskSadieGate() {
  if (!DoesEntityExist(gScene.sadie)) return false;
  // After a start the world may have been rebuilt, and the game hands numbers out again: her
  // number may now be a stranger's. Asked only then, so a tick of play costs what it did.
  return !gCampLife.startPending || GetEntityModel(gScene.sadie) == kSadieModel;
}

void NoteScriptStart() {
  gCampLife.startPending = gScene.sceneSpawned != 0 && gScene.sadieAtLastGate != 0;
}

void FollowSadieGate(bool sadieExists) {
  const bool startAfterSadie = gCampLife.startPending;
  gCampLife.startPending = false;
  gScene.sadieAtLastGate = sadieExists ? 1 : 0;
  switch (ResponseTo(sadieExists, startAfterSadie, gSettings.rebuildWhenGone)) {
    case Response::kCarryOn:
      NoteSadieExists(gScene.sadie, true);
      gCampLife.awayWaitTold = false;
      return;
    case Response::kBuildWholeCampAgain:
      LogLine(kWorldRebuilt, gScene.sadie);
      BuildCampAgain(true);
      return;
    case Response::kBuildAgainOnceAway:
      NoteSadieExists(gScene.sadie, false);
      RebuildOnceThePlayerIsAway();
      return;
    case Response::kLeaveGone:
      NoteSadieExists(gScene.sadie, false);
      return;
  }
}
