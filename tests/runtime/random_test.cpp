// RandomInt's draw from a given seed, checked against a reference written here from the
// algorithm's description: MT19937 seeded with the value, then multiply-and-shift with the
// rejection threshold (0 - n) mod n, and a single draw added to lo for the full 32-bit range.

#include "runtime/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

int32_t Reference(uint32_t seed, int32_t lo, int32_t hi) {
  std::mt19937 generator(seed);
  auto next = [&generator]() { return static_cast<uint32_t>(generator()); };
  uint32_t d = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo);
  if (d == 0xFFFFFFFFu) return static_cast<int32_t>(static_cast<uint32_t>(lo) + next());
  uint32_t n = d + 1;
  uint64_t m = uint64_t{next()} * n;
  uint32_t l = static_cast<uint32_t>(m);
  if (l < n) {
    uint32_t t = (0u - n) % n;
    while (l < t) {
      m = uint64_t{next()} * n;
      l = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int32_t>(static_cast<uint32_t>(lo) + static_cast<uint32_t>(m >> 32));
}

const std::vector<std::pair<int32_t, int32_t>> kRangesInUse = {
    {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 3}, {2, 5}, {3, 5}, {4, 6}};

TEST(RandomInt, MatchesTheReferenceForEveryRangeInUse) {
  for (auto [lo, hi] : kRangesInUse) {
    for (uint32_t seed = 0; seed < 2000; ++seed) {
      int32_t value = RandomIntFromSeed(seed * 2654435761u, lo, hi);
      ASSERT_EQ(value, Reference(seed * 2654435761u, lo, hi))
          << lo << ".." << hi << " seed " << seed;
      ASSERT_GE(value, lo);
      ASSERT_LE(value, hi);
    }
  }
}

TEST(RandomInt, AnEmptySpanReturnsItsBound) {
  for (uint32_t seed : {0u, 1u, 5489u, 0xFFFFFFFFu}) {
    EXPECT_EQ(RandomIntFromSeed(seed, 4, 4), 4);
    EXPECT_EQ(RandomIntFromSeed(seed, -7, -7), -7);
    EXPECT_EQ(RandomIntFromSeed(seed, std::numeric_limits<int32_t>::min(),
                                std::numeric_limits<int32_t>::min()),
              std::numeric_limits<int32_t>::min());
  }
}

TEST(RandomInt, TheFullRangeAddsTheFirstOutputToLo) {
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // MT19937's first output for its default seed 5489 is 3499211612.
  EXPECT_EQ(RandomIntFromSeed(5489, kMin, kMax), static_cast<int32_t>(0x80000000u + 3499211612u));
  for (uint32_t seed = 0; seed < 100; ++seed) {
    std::mt19937 generator(seed);
    uint32_t first = static_cast<uint32_t>(generator());
    EXPECT_EQ(RandomIntFromSeed(seed, kMin, kMax), static_cast<int32_t>(0x80000000u + first));
  }
}

TEST(RandomInt, WideRangesAgreeWithTheReferenceIncludingRejections) {
  // [-2^31, 2^30 - 1] has n = 3 * 2^30 values: the threshold is 2^30, so about one first draw
  // in four is rejected.
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  const std::vector<std::pair<int32_t, int32_t>> wide = {
      {kMin, (1 << 30) - 1}, {-5, 2000000000}, {kMin, 0}};
  for (auto [lo, hi] : wide) {
    for (uint32_t seed = 0; seed < 500; ++seed) {
      ASSERT_EQ(RandomIntFromSeed(seed, lo, hi), Reference(seed, lo, hi)) << lo << ".." << hi;
    }
  }
  int rejected = 0;
  for (uint32_t seed = 0; seed < 500; ++seed) {
    std::mt19937 generator(seed);
    rejected += static_cast<uint32_t>(uint64_t{static_cast<uint32_t>(generator())} * (3u << 30)) <
                (1u << 30);
  }
  EXPECT_GT(rejected, 50) << "the seeds above exercise the rejection";
}

TEST(RandomInt, OneToThreeComesOutAboutAThirdEach) {
  constexpr int kDraws = 30000;
  int counts[4] = {0, 0, 0, 0};
  for (int i = 0; i < kDraws; ++i) {
    int32_t value = RandomInt(1, 3);
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 3);
    ++counts[value];
  }
  for (int value = 1; value <= 3; ++value) {
    // Standard deviation of one count is about 82; 1000 is more than 12 of them.
    EXPECT_NEAR(counts[value], kDraws / 3, 1000) << "value " << value;
  }
}

TEST(RandomInt, EveryRangeInUseReachesBothEnds) {
  for (auto [lo, hi] : kRangesInUse) {
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000 && !(sawLo && sawHi); ++i) {
      int32_t value = RandomInt(lo, hi);
      ASSERT_GE(value, lo);
      ASSERT_LE(value, hi);
      sawLo = sawLo || value == lo;
      sawHi = sawHi || value == hi;
    }
    EXPECT_TRUE(sawLo && sawHi) << lo << ".." << hi;
  }
}

}  // namespace
