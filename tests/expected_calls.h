#pragma once

// Expected host traffic written as data: each step a native call with every pushed word (or,
// for a text argument, the text it points to), or a scriptWait. Matching starts at an index of
// the recorder and reports the first difference with the recorded calls around it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "sim/recorder.h"

namespace expect {

// One pushed word, or the content of the text a word points to.
struct Arg {
  Arg(uint64_t w) : word(w) {}  // NOLINT: plain numbers read best in the tables
  uint64_t word = 0;
  bool isText = false;
  std::string text;
};

inline Arg Text(const char* text) {
  Arg arg(0);
  arg.isText = true;
  arg.text = text;
  return arg;
}
inline uint64_t F(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
inline uint64_t I(int32_t value) { return static_cast<uint32_t>(value); }

struct Step {
  enum class Kind { Native, NativeAnyArgs, Wait };
  Kind kind = Kind::Native;
  std::string name;
  std::vector<Arg> args;
  uint32_t waitMs = 0;
};

inline Step Call(const char* name, std::vector<Arg> args = {}) {
  return {Step::Kind::Native, name, std::move(args), 0};
}
// A call whose words another test checks; here only its place in the order matters.
inline Step CallAnyArgs(const char* name) { return {Step::Kind::NativeAnyArgs, name, {}, 0}; }
inline Step Wait(uint32_t ms) { return {Step::Kind::Wait, "", {}, ms}; }

// Appends b to a: sequences are built from named pieces.
inline std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Matches steps against the native-call and wait events from index `from` on (register and
// unregister events are skipped). On success *next is the index after the last matched event.
::testing::AssertionResult Matches(const sim::Recorder& rec, size_t from,
                                   const std::vector<Step>& steps, size_t* next = nullptr);

}  // namespace expect
