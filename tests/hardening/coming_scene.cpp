#include "hardening/coming_scene.h"

#include <cstring>

#include "script/scenes.h"

namespace hardening {

const char kWatcherScene[] = R"(name = "watcher"

[[characters]]
id = "watcher"
name = "the watcher"
model = 0x7A110222
place = [-520.0, 2702.0, 320.0]
relationship = "REL_CIVMALE"

[setup]
steps = [{ character = "watcher", prompt_name = "Watcher" }, { wait = 1000 }]

[[routines]]
character = "watcher"

[[routines.states]]
after_ms = 3000
actions = [{ face = 10.0 }, { wait = 2000 }, { face = 20.0 }]
reset_timer = true

[talker]
character = "watcher"

[[prompts]]
label = "Keep watch"
control = "INPUT_CONTEXT_X"
hold_ms = 700
conversation = "watch"

[[conversations]]
id = "watch"
lines = [{ player = "GREET_MED", variation = 1 }, { target = "GREET_JOHN", variation = 2 }]
)";

void GiveTheWatcherHisConditions() {
  for (int32_t i = 0; i < gScenes.count; ++i) {
    SceneDefinition& scene = gScenes.slots[i].file.scene;
    if (scene.present.given || std::strcmp(scene.name, kWatcherName) != 0) continue;
    scene.present.given = true;
    scene.present.byHours = true;
    scene.present.fromHour = 21;
    scene.present.toHour = 5;
    scene.present.within = 1000.0f;
  }
}

}  // namespace hardening
