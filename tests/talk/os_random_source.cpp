#include "os_random_source.h"

#include <sys/types.h>

#include <cstring>

#include "sim/simulation.h"

namespace talk {
namespace {

uint32_t gNext = 1;
std::vector<RandomRead> gReads;

// Well spread seeds from a counter, so the draws of one conversation differ from each other.
uint32_t Scramble(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

}  // namespace

void ResetRandomReads(uint32_t start) {
  gNext = start;
  gReads.clear();
}

const std::vector<RandomRead>& RandomReads() { return gReads; }

std::vector<RandomRead> RandomReadsBetween(size_t from, size_t to) {
  std::vector<RandomRead> found;
  for (const RandomRead& read : gReads) {
    if (read.beforeEvent >= from && read.beforeEvent < to) found.push_back(read);
  }
  return found;
}

}  // namespace talk

// Takes the place of the C library's getrandom for everything linked into this binary.
extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int /*flags*/) {
  talk::RandomRead read;
  read.seed = talk::Scramble(talk::gNext++);
  sim::Simulation* simulation = sim::Simulation::Current();
  read.beforeEvent = simulation != nullptr ? simulation->GetRecorder().Size() : 0;
  talk::gReads.push_back(read);
  unsigned char bytes[sizeof read.seed];
  std::memcpy(bytes, &read.seed, sizeof bytes);
  for (size_t i = 0; i < length; ++i) static_cast<unsigned char*>(buffer)[i] = bytes[i % 4];
  return static_cast<ssize_t>(length);
}
