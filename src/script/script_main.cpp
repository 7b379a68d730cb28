#include "script/script_main.h"

#include "game/host.h"
#include "runtime/plugin_files.h"
#include "runtime/settings.h"
#include "scene/camp_life.h"
#include "scene/camp_log.h"
#include "scene/camp_record.h"
#include "script/dll_main.h"
#include "script/scene_tick.h"
#include "talk/prompts.h"

namespace {

// A camp turned off still yields every frame, as the host expects of a registered script, but
// asks nothing of the game beyond, once, deleting the prompts a camp handed on by the earlier
// load of the plugin had registered: they would stay on Sadie, live, with nobody handling them.
[[noreturn]] void IdleWithoutTheCamp(bool campHandedOn) {
  if (campHandedOn) LogPromptsOfEarlierLoadDeleted(DeleteAllPrompts());
  for (;;) scriptWait(0);
}

}  // namespace

void ScriptMain() {
  // Each start reads the settings again, so a player's change applies at the next start.
  LoadPluginFiles(gPluginModule);
  // Taken even when the camp is off, so that the next unload hands the camp on again.
  const bool campHandedOn = TakeCampRecordOnce(gPluginModule);
  if (!gSettings.campEnabled) IdleWithoutTheCamp(campHandedOn);
  NoteScriptStart();
  // Prompts of an earlier run of the script may still be registered with the game.
  DeleteAllPrompts();
  for (;;) {
    SceneTick();
    scriptWait(0);
  }
}
