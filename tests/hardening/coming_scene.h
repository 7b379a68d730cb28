#pragma once

// A scene that comes and goes with the world, for the hostile runs and the fuzzer: a watcher at
// the camp's edge, there at night and within 1000 m of the player, so the adversary's clock
// jumps, rides and teleports bring him and take him away, often while the player stands by, with
// a prompt of his own. Of a model the camp does not use.

#include <cstdint>

namespace hardening {

constexpr uint32_t kWatcherModel = 0x7A110222;
constexpr char kWatcherName[] = "watcher";
extern const char kWatcherScene[];

// The scene reader does not read [present] yet: the watcher's conditions are given to his
// definition once it is read, at every start. Run on every event of the run; it finds the slot
// by name and does nothing once the conditions are there.
void GiveTheWatcherHisConditions();

}  // namespace hardening
