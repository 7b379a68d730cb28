#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>

#include "runtime/platform.h"

uint32_t TickCount32() { return static_cast<uint32_t>(GetTickCount64()); }

uint32_t OsRandom32() {
  uint32_t value = 0;
  BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&value), sizeof value,
                  BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  return value;
}
