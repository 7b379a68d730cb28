#pragma once

// Where the adversary's decisions come from. The seeded source makes a long run repeatable from
// one number; other sources (a fuzzer's bytes) can steer the same adversary choice by choice.

#include <cstdint>

namespace sim {

class HostileChoices {
 public:
  virtual ~HostileChoices() = default;
  virtual uint64_t Next() = 0;                 // 64 bits of choice
  virtual bool Chance(uint32_t perMille) = 0;  // true with about that probability
  virtual uint32_t Below(uint32_t bound) = 0;  // 0 .. bound-1; 0 for a bound of 0
};

// splitmix64: small, fast, and the same sequence on every platform for a seed.
class SeededChoices : public HostileChoices {
 public:
  explicit SeededChoices(uint64_t seed) : state_(seed) {}
  uint64_t Next() override;
  bool Chance(uint32_t perMille) override { return Next() % 1000 < perMille; }
  uint32_t Below(uint32_t bound) override {
    return bound == 0 ? 0 : static_cast<uint32_t>(Next() % bound);
  }

 private:
  uint64_t state_;
};

}  // namespace sim
