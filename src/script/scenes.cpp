#include "script/scenes.h"

#include <type_traits>

// Zeroed storage: every default of the definitions is zero, so the record weighs nothing on the
// plugin's file however many scenes it can hold.
static_assert(std::is_trivially_destructible_v<Scenes>);
constinit Scenes gScenes{};

bool AnyScenePlays() {
  for (int32_t i = 0; i < gScenes.count; ++i) {
    if (gScenes.slots[i].playing) return true;
  }
  return false;
}
