#include <windows.h>
// windows.h first: bcrypt.h needs its types.
#include <bcrypt.h>

#include "runtime/platform.h"
#include "runtime/process_record.h"

uint32_t TickCount32() { return static_cast<uint32_t>(GetTickCount64()); }

uint32_t OsRandom32() {
  uint32_t value = 0;
  BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&value), sizeof value,
                  BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  return value;
}

uint32_t CurrentProcessId() { return static_cast<uint32_t>(GetCurrentProcessId()); }

namespace {

// Room for the longest variable the plugin reads or writes (the reload record of every scene),
// and for its name, in UTF-16 units.
constexpr size_t kMaxVariableUnits = kMaxRecordTextBytes;
constexpr size_t kMaxVariableNameUnits = 64;

// ASCII widened unit by unit; false when it does not fit with its terminating zero.
bool Widen(const char* text, wchar_t* out, size_t capacity) {
  size_t i = 0;
  for (; text[i] != '\0'; ++i) {
    if (i + 1 >= capacity) return false;
    out[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
  }
  out[i] = L'\0';
  return true;
}

}  // namespace

size_t ReadProcessVariable(const char* name, char* out, size_t capacity) {
  if (capacity > 0) out[0] = '\0';
  wchar_t wideName[kMaxVariableNameUnits];
  wchar_t value[kMaxVariableUnits];
  if (!Widen(name, wideName, kMaxVariableNameUnits)) return 0;
  const DWORD length = GetEnvironmentVariableW(wideName, value, kMaxVariableUnits);
  // Too long for the buffer: the result counts the units needed with the terminating zero.
  if (length == 0 || length >= kMaxVariableUnits || length >= capacity) return length;
  for (DWORD i = 0; i < length; ++i) out[i] = value[i] < 0x80 ? static_cast<char>(value[i]) : '?';
  out[length] = '\0';
  return length;
}

bool SetProcessVariable(const char* name, const char* text) {
  wchar_t wideName[kMaxVariableNameUnits];
  wchar_t value[kMaxVariableUnits];
  if (!Widen(name, wideName, kMaxVariableNameUnits) || !Widen(text, value, kMaxVariableUnits)) {
    return false;
  }
  return SetEnvironmentVariableW(wideName, value) != 0;
}

void RemoveProcessVariable(const char* name) {
  wchar_t wideName[kMaxVariableNameUnits];
  if (Widen(name, wideName, kMaxVariableNameUnits)) SetEnvironmentVariableW(wideName, nullptr);
}
