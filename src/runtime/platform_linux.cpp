#include <sys/random.h>

#include "runtime/platform.h"

// Provided by whatever plays the operating system on Linux: the stand-in's virtual clock.
extern "C" uint64_t GetTickCount64();

uint32_t TickCount32() { return static_cast<uint32_t>(GetTickCount64()); }

uint32_t OsRandom32() {
  uint32_t value = 0;
  // A short read cannot happen for 4 bytes from the urandom pool; a failure leaves 0, which is
  // still a valid seed.
  (void)getrandom(&value, sizeof value, 0);
  return value;
}
