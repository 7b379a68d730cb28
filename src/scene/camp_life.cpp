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

// What is gone with Sadie. A rebuilt world holds nothing the plugin made, prop sets included.
// During play only what the set-up can ask the game about is rebuilt: the prop sets keep no
// handle, and one may still stand where a second would double it.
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
    // A handle of the old world may name something else in the new one: all five are made anew.
    for (Entity& object : gScene.campObjects) object = 0;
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
