#pragma once

// The stand-in's own list of the 72 natives the plugin may call: hash, name, argument types
// and result kind. Kept apart from the plugin's entry points on purpose, so a wrong hash or a
// wrong argument count in the plugin shows up as a failure here. The word counts and kinds are
// the game's own (tests/data/game-natives.tsv and game-natives-more.tsv; a test holds this list
// against them): a native reads as many words as the game reads, whatever a caller pushed.

#include <cstddef>
#include <cstdint>

namespace sim {

// Argument type codes, one character per pushed word:
//   h handle (Ped, Entity, Player, Prompt)   i int (signed 32)   f float   H hash
//   b the game's BOOL, 0 or 1
//   t text pointer   v game text from CreateVarString   e address of an Entity (Ped, Object)
//   variable s address of a SpeechParams record   w address of a word the game writes an answer
//   into
enum class Result { None, Bool, Handle, Hash, Int, Float, Vector3, VarString };

struct NativeInfo {
  uint64_t hash;
  const char* name;
  const char* args;
  Result result;
};

constexpr size_t kNativeCount = 72;
extern const NativeInfo kNatives[kNativeCount];

// nullptr for a hash (or name) that is not in the catalogue.
const NativeInfo* FindNative(uint64_t hash);
const NativeInfo* FindNative(const char* name);
// The hash of a catalogue name; aborts with a message for a name that is not there, so a typo
// in a test fails loudly.
uint64_t HashOf(const char* name);
size_t ArgCount(const NativeInfo& info);

}  // namespace sim
