#pragma once

// One native invocation as the world sees it: the pushed words, readers that decode them, and
// writers for the three result words. Writers put garbage in every half the plugin must not
// read, so a plugin that reads a byte, or all 64 bits, of a 32-bit result goes wrong here.

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "sim/catalogue.h"

namespace sim {

constexpr uint64_t kGarbageWord = 0xDEADBEEFA5A5A5A5ull;  // unanswered result words
constexpr uint32_t kGarbageUpper = 0xA5A5A5A5u;           // above every 32-bit answer

class NativeCall {
 public:
  NativeCall(const NativeInfo& info, const std::vector<uint64_t>& args, uint64_t* result,
             uint32_t* trueCounter)
      : info_(info), args_(args), result_(result), trueCounter_(trueCounter) {}

  const NativeInfo& Info() const { return info_; }
  size_t ArgCount() const { return args_.size(); }
  uint64_t Word(size_t i) const { return args_[i]; }
  uint32_t U32(size_t i) const { return static_cast<uint32_t>(args_[i]); }
  int32_t I32(size_t i) const { return static_cast<int32_t>(U32(i)); }
  float F(size_t i) const {
    uint32_t bits = U32(i);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  const char* Text(size_t i) const { return reinterpret_cast<const char*>(args_[i]); }
  template <typename T>
  T* Pointer(size_t i) const {
    return reinterpret_cast<T*>(args_[i]);
  }

  void ReturnU32(uint32_t value) { result_[0] = (uint64_t{kGarbageUpper} << 32) | value; }
  void ReturnI32(int32_t value) { ReturnU32(static_cast<uint32_t>(value)); }
  void ReturnFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    ReturnU32(bits);
  }
  // True comes in varying non-zero patterns, several with a zero low byte.
  void ReturnBool(bool value) {
    static constexpr uint32_t kTrue[] = {0x100,      0x10000,    0x1,   0x1000000,
                                         0x80000000, 0xFFFFFFFF, 0x200, 0x7F000000};
    ReturnU32(value ? kTrue[(*trueCounter_)++ % (sizeof kTrue / sizeof kTrue[0])] : 0u);
  }
  void ReturnWord(uint64_t value) { result_[0] = value; }
  // Three words, each float in the low half and non-zero bytes in the upper half.
  void ReturnVector(float x, float y, float z) {
    const float values[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
      uint32_t bits;
      std::memcpy(&bits, &values[i], sizeof bits);
      result_[i] = (uint64_t{0xC0FFEE01u + static_cast<uint32_t>(i)} << 32) | bits;
    }
  }
  const uint64_t* ResultWords() const { return result_; }

  // For answer overrides: run the world's own handler (its effects and its answer).
  void RunDefault() {
    if (default_) default_(*this);
  }
  void SetDefault(std::function<void(NativeCall&)> handler) { default_ = std::move(handler); }

 private:
  const NativeInfo& info_;
  const std::vector<uint64_t>& args_;
  uint64_t* result_;
  uint32_t* trueCounter_;
  std::function<void(NativeCall&)> default_;
};

}  // namespace sim
