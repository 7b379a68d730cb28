/*
 * Pointers handed out here lead into the one global state, not copies.
 */
#include "scene/scene_state.h"

SceneState gScene{};

std::array<Prompt*, 7> PromptFields() {
  return {&gScene.promptLongTime, &gScene.promptChat,  &gScene.promptFlirt, &gScene.promptGoodbye,
          &gScene.promptEmpathy,  &gScene.promptGreet, &gScene.promptSeduce};
}
