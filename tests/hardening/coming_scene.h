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

}  // namespace hardening
