#pragma once

// The operating system's random source as the talk tests play it. On Linux the plugin reads
// its seeds with getrandom; this binary defines getrandom itself, so every read hands out the
// next value of a known sequence and notes where in the recorded host traffic it fell. A test
// then knows which conversation step drew, and which variation that seed must give.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace talk {

struct RandomRead {
  uint32_t seed = 0;
  // Index the next recorded event got: the read came right before that event.
  size_t beforeEvent = 0;
};

// Starts the sequence again and forgets earlier reads.
void ResetRandomReads(uint32_t start = 1);
const std::vector<RandomRead>& RandomReads();
// The reads that came before event `to` and not before event `from`.
std::vector<RandomRead> RandomReadsBetween(size_t from, size_t to);

}  // namespace talk
