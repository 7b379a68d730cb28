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

// What is gone with Sadie. Characters and objects are asked of the game by their handles, so
// the set-up makes only those that are missing, whichever way Sadie went. A rebuilt world holds
// no prop set of the plugin's either; during play one may still stand where a second would
// double it, and the plugin keeps no prop-set handle to ask the game about.
enum class Loss : uint8_t { kWholeWorld, kSadieDuringPlay };

// The next tick's set-up builds what is missing, and every routine begins its day afresh.
void BuildCampAgain(Loss loss) {
  gScene.sceneSpawned = 0;
  gScene.sadieStep = 0;
  gScene.dogStep = 0;
  gScene.wolfStep = 0;
  gScene.horseStep = 0;
  if (loss == Loss::kWholeWorld) {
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
    BuildCampAgain(Loss::kSadieDuringPlay);
  } else if (!gCampLife.awayWaitTold) {
    LogLine(kWaitingForPlayerAway, static_cast<double>(kRebuildAwayDistance),
            static_cast<double>(distance));
    gCampLife.awayWaitTold = true;
  }
}

}  // namespace

void NoteScriptStart() { gCampLife.startPending = gScene.sceneSpawned != 0; }

void FollowSadieGate(bool sadieExists) {
  const bool firstGateAfterStart = gCampLife.startPending;
  gCampLife.startPending = false;
  if (sadieExists) {
    NoteSadieExists(gScene.sadie, true);
    gCampLife.awayWaitTold = false;
  } else if (firstGateAfterStart) {
    LogLine(kWorldRebuilt, gScene.sadie);
    BuildCampAgain(Loss::kWholeWorld);
  } else {
    NoteSadieExists(gScene.sadie, false);
    if (gSettings.rebuildWhenGone) RebuildOnceThePlayerIsAway();
  }
}
