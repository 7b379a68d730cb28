#pragma once

// The adversary's decisions read from a fuzzer's input, a few bytes each, so that a mutation
// of one byte changes one decision. Past the end every byte reads as zero, and zero means "no"
// and "the first": once the input runs out the adversary stops interfering and the plugin
// plays on against an honest game, so short inputs still reach the later stages.

#include <cstddef>
#include <cstdint>

#include "sim/hostile_choices.h"

class ByteChoices : public sim::HostileChoices {
 public:
  ByteChoices(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint64_t Next() override { return Read(8); }
  bool Chance(uint32_t perMille) override;
  uint32_t Below(uint32_t bound) override;

  bool Exhausted() const { return used_ >= size_; }

 private:
  // count bytes, little-endian; zeros past the end.
  uint64_t Read(size_t count);

  const uint8_t* data_;
  size_t size_;
  size_t used_ = 0;
};
