// The game's language, as the player chose it in the game's settings.

#include "sim/world.h"

namespace sim {

void World::RegisterLanguageNatives() {
  On("GetCurrentLanguage", [this](NativeCall& c) { c.ReturnI32(language_); });
}

}  // namespace sim
