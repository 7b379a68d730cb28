// RandomInt's draw from a given seed, against known answers.
//
// MT19937 seeded with 5489 (its default seed) begins 3499211612, 581869302, 3890346734, and its
// 10000th output is 4123659995: the figures its authors publish with their reference code and
// the C++ standard requires of std::mt19937. Every other expected value below was computed once,
// outside this code base, by a small Python program written by hand from the authors' reference
// algorithm (init_genrand and genrand_int32) and from Lemire's bounded draw: multiply-and-shift
// with the rejection threshold (2^32 - n) mod n, and a single output added to lo for the full
// 32-bit range. That program reproduced the published
// outputs above, the 10000th included, before its draws were copied here as data.

#include "runtime/random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

constexpr uint32_t kSeeds[] = {0, 1, 42, 5489, 2654435761u, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
constexpr size_t kSeedCount = sizeof kSeeds / sizeof kSeeds[0];

struct RangeInUse {
  int32_t lo, hi;
  int32_t expected[kSeedCount];  // one per seed of kSeeds, in order
};

// Every range the conversations draw from; none of these draws needs a second output. A
// modulo mapping, a count of d instead of d + 1 values, the low half of the product or a
// skipped first output each miss at least one entry of every row.
constexpr RangeInUse kRangesInUse[] = {
    {1, 2, {2, 1, 1, 2, 2, 1, 1, 1}}, {1, 3, {2, 2, 2, 3, 3, 2, 1, 1}},
    {1, 4, {3, 2, 2, 4, 4, 2, 1, 1}}, {1, 5, {3, 3, 2, 5, 5, 2, 1, 1}},
    {1, 6, {4, 3, 3, 5, 6, 3, 1, 1}}, {2, 3, {3, 2, 2, 3, 3, 2, 2, 2}},
    {2, 5, {4, 3, 3, 5, 5, 3, 2, 2}}, {3, 5, {4, 4, 4, 5, 5, 4, 3, 3}},
    {4, 6, {5, 5, 5, 6, 6, 5, 4, 4}},
};

TEST(RandomInt, EveryRangeInUseGivesTheKnownDrawForEachSeed) {
  for (const RangeInUse& range : kRangesInUse) {
    for (size_t k = 0; k < kSeedCount; ++k) {
      EXPECT_EQ(RandomIntFromSeed(kSeeds[k], range.lo, range.hi), range.expected[k])
          << range.lo << ".." << range.hi << " seed " << kSeeds[k];
    }
  }
}

struct WideDraw {
  uint32_t seed;
  int32_t lo, hi;
  int32_t expected;
  int outputsDrawn;  // how many generator outputs the reference used
};

// Ranges wide enough for the rejection to matter. [-2^31, 2^30 - 1] has n = 3 * 2^30 values and
// threshold 2^30: seed 1's first product is at or above n, seed 3's is below n but not below
// the threshold (accepted), seeds 0, 43 and 86 are rejected once, twice and four times. With
// seed 5489 and n just above 2^31 (threshold just below 2^31), [-2^31, 14] and [-2^31, 35] end
// on the published second and third outputs.
constexpr WideDraw kWideDraws[] = {
    {1, kMin, (1 << 30) - 1, -804161765, 1},   {3, kMin, (1 << 30) - 1, -373239409, 1},
    {0, kMin, (1 << 30) - 1, -237797469, 2},   {43, kMin, (1 << 30) - 1, -185542977, 3},
    {86, kMin, (1 << 30) - 1, -1655803062, 5}, {5489, kMin, 0, -397877842, 1},
    {5489, kMin, 35, -1856548993, 2},          {5489, kMin, 14, -202310268, 3},
    {0, -5, 2000000000, 1097627002, 1},        {5489, -5, 2000000000, 1629447383, 1},
    {0xFFFFFFFF, kMin, 0, -1937820463, 1},
};

TEST(RandomInt, WideRangesRejectAndDrawAgainAsTheKnownAnswersDo) {
  for (const WideDraw& draw : kWideDraws) {
    EXPECT_EQ(RandomIntFromSeed(draw.seed, draw.lo, draw.hi), draw.expected)
        << draw.lo << ".." << draw.hi << " seed " << draw.seed << " (the reference used "
        << draw.outputsDrawn << " outputs)";
  }
}

TEST(RandomInt, TheFullRangeAddsTheFirstOutputToLo) {
  struct FirstOutput {
    uint32_t seed;
    uint32_t first;
  };
  // 5489's is the published figure; the others come from the same reference program.
  constexpr FirstOutput kFirstOutputs[] = {
      {5489, 3499211612u}, {0, 2357136044u}, {1, 1791095845u}, {0xFFFFFFFF, 419326371u}};
  for (const FirstOutput& f : kFirstOutputs) {
    EXPECT_EQ(RandomIntFromSeed(f.seed, kMin, kMax), static_cast<int32_t>(0x80000000u + f.first))
        << "seed " << f.seed;
  }
}

TEST(RandomInt, AnEmptySpanReturnsItsBound) {
  for (uint32_t seed : {0u, 1u, 5489u, 0xFFFFFFFFu}) {
    EXPECT_EQ(RandomIntFromSeed(seed, 4, 4), 4);
    EXPECT_EQ(RandomIntFromSeed(seed, -7, -7), -7);
    EXPECT_EQ(RandomIntFromSeed(seed, kMin, kMin), kMin);
    EXPECT_EQ(RandomIntFromSeed(seed, kMax, kMax), kMax);
  }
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
  for (const RangeInUse& range : kRangesInUse) {
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000 && !(sawLo && sawHi); ++i) {
      int32_t value = RandomInt(range.lo, range.hi);
      ASSERT_GE(value, range.lo);
      ASSERT_LE(value, range.hi);
      sawLo = sawLo || value == range.lo;
      sawHi = sawHi || value == range.hi;
    }
    EXPECT_TRUE(sawLo && sawHi) << range.lo << ".." << range.hi;
  }
}

}  // namespace
