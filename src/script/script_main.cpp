#include "script/script_main.h"

#include "game/host.h"
#include "runtime/platform.h"
#include "scene/scene_life.h"
#include "script/dll_main.h"
#include "script/read_scenes.h"
#include "script/scene_follow.h"
#include "script/scene_presence_follow.h"
#include "script/scene_record.h"
#include "script/scene_roster.h"
#include "script/scene_runs.h"
#include "script/scene_tick.h"
#include "script/scenes.h"
#include "settings/plugin_files.h"
#include "settings/settings.h"
#include "talk/prompts.h"

namespace {

// With every scene turned off the script still yields every frame, as the host expects of a
// registered script, but asks nothing of the game until a scene saved into the folder plays.
void WaitForAScene() {
  while (!AnyScenePlays()) {
    FollowSceneFolder(TickCount32());
    scriptWait(0);
  }
}

}  // namespace

void ScriptMain() {
  // Each start reads the settings again, so a player's change applies at the next start.
  LoadPluginFiles(gPluginModule);
  SetAsideRoster();
  ReadScenes();
  // Taken even when every scene is off, so that what an earlier load built is retired.
  const bool tellRecord = TakeSceneRecordOnce(gPluginModule);
  SettleRoster(tellRecord);
  StartFollowingSceneFolder();
  StartFollowingPresence();
  WaitForAScene();
  for (int32_t i = 0; i < gScenes.count; ++i) {
    if (gScenes.slots[i].playing) NoteScriptStart(gScenes.slots[i].state);
  }
  // Prompts of an earlier run of the script may still be registered with the game.
  for (int32_t i = 0; i < gScenes.count; ++i) {
    if (gScenes.slots[i].playing) {
      DeleteAllPrompts(gScenes.slots[i].file.talk, gScenes.slots[i].state);
    }
  }
  StartSceneRuns();
  for (;;) {
    // One clock reading for both: neither asks the game anything in a tick with nothing due.
    const uint32_t now = TickCount32();
    FollowSceneFolder(now);
    FollowPresence(now);
    // The camp alone plays on the script's context and waits on the host, as it always has;
    // beside a modder's scene every scene plays on its own and only the script waits here.
    if (ScenesShareTheScriptsContext()) {
      SceneTick();
      scriptWait(0);
      continue;
    }
    PlaySceneRunsFrame();
    scriptWait(0);
  }
}
