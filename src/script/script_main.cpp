#include "script/script_main.h"

#include "game/host.h"
#include "runtime/plugin_files.h"
#include "runtime/settings.h"
#include "scene/camp_life.h"
#include "scene/camp_log.h"
#include "script/dll_main.h"
#include "script/read_scenes.h"
#include "script/scene_record.h"
#include "script/scene_tick.h"
#include "script/scenes.h"
#include "talk/prompts.h"

namespace {

// A camp turned off still yields every frame, as the host expects of a registered script, but
// asks nothing of the game beyond, once, deleting the prompts a scene handed on by the earlier
// load of the plugin had registered: they would stay on its talker, live, with nobody handling
// them.
[[noreturn]] void IdleWithoutTheCamp() {
  for (int32_t i = 0; i < gScenes.count; ++i) {
    Scene& scene = gScenes.slots[i];
    if (!scene.state.life.handedOn) continue;
    scene.state.life.handedOn = false;
    LogPromptsOfEarlierLoadDeleted(scene.file.scene,
                                   DeleteAllPrompts(scene.file.talk, scene.state));
  }
  for (;;) scriptWait(0);
}

}  // namespace

void ScriptMain() {
  // Each start reads the settings again, so a player's change applies at the next start.
  LoadPluginFiles(gPluginModule);
  ReadScenes();
  // Taken even when the camp is off, so that the next unload hands the camp on again.
  TakeSceneRecordOnce(gPluginModule);
  if (!gSettings.campEnabled) IdleWithoutTheCamp();
  for (int32_t i = 0; i < gScenes.count; ++i) NoteScriptStart(gScenes.slots[i].state);
  // Prompts of an earlier run of the script may still be registered with the game.
  for (int32_t i = 0; i < gScenes.count; ++i) {
    DeleteAllPrompts(gScenes.slots[i].file.talk, gScenes.slots[i].state);
  }
  for (;;) {
    SceneTick();
    scriptWait(0);
  }
}
