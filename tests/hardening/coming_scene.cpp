/*
 * Holds the watcher's scene as TOML text, which the hostile run writes to a scenes folder as
 * watcher.toml; the header's extern declaration gives the const array external linkage.
 */
#include "hardening/coming_scene.h"

namespace hardening {

// The name and model must equal kWatcherName and kWatcherModel: the invariants find the slot by
// that name and count peds by that model, so a mismatch would leave them checking nothing.
const char kWatcherScene[] = R"(name = "watcher"

[present]
hours = [21, 5]
within = 1000.0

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

}  // namespace hardening
