#include <sys/random.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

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

uint32_t CurrentProcessId() { return static_cast<uint32_t>(getpid()); }

size_t ReadProcessVariable(const char* name, char* out, size_t capacity) {
  if (capacity > 0) out[0] = '\0';
  const char* value = std::getenv(name);
  if (value == nullptr) return 0;
  const size_t length = std::strlen(value);
  if (length < capacity) std::memcpy(out, value, length + 1);
  return length;
}

bool SetProcessVariable(const char* name, const char* text) { return setenv(name, text, 1) == 0; }

void RemoveProcessVariable(const char* name) { unsetenv(name); }
