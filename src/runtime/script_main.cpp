#include "runtime/script_main.h"

#include "game/host.h"
#include "game/natives.h"
#include "scene/scene_state.h"
#include "scene/scene_tick.h"

void DeleteAllPrompts() {
  for (Prompt* field : PromptFields()) {
    if (PromptIsValid(*field)) PromptDelete(*field);
  }
}

void ScriptMain() {
  // Prompts of an earlier run of the script may still be registered with the game.
  DeleteAllPrompts();
  for (;;) {
    SceneTick();
    scriptWait(0);
  }
}
