#include "script/script_main.h"

#include "game/host.h"
#include "script/scene_tick.h"
#include "talk/prompts.h"

void ScriptMain() {
  // Prompts of an earlier run of the script may still be registered with the game.
  DeleteAllPrompts();
  for (;;) {
    SceneTick();
    scriptWait(0);
  }
}
