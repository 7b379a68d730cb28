// The stand-in's catalogue: complete, unambiguous, and every native answered by the world.

#include "sim/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sim/world.h"

namespace {

// A repeated hash or name collapses in its set: one duplicate among 72 entries leaves 71. Adding a
// native means raising both counts.
TEST(Catalogue, HasSeventyTwoNativesWithDistinctHashesAndNames) {
  std::set<uint64_t> hashes;
  std::set<std::string> names;
  for (const sim::NativeInfo& info : sim::kNatives) {
    hashes.insert(info.hash);
    names.insert(info.name);
  }
  EXPECT_EQ(hashes.size(), 72u);
  EXPECT_EQ(names.size(), 72u);
}

TEST(Catalogue, TheWorldAnswersEveryNative) {
  sim::World world;
  for (const sim::NativeInfo& info : sim::kNatives) {
    EXPECT_TRUE(world.Knows(info.hash)) << info.name;
  }
}

// The hash that must not be found is PromptDelete's moved up one byte with FF behind it, so
// sharing its digits is not enough to match.
TEST(Catalogue, LooksUpByHashAndByName) {
  EXPECT_STREQ(sim::FindNative(0x00EDE88D4D13CF59)->name, "PromptDelete");
  EXPECT_EQ(sim::HashOf("PlayerPedId"), 0x096275889B8E0EE0u);
  EXPECT_EQ(sim::FindNative(0xEDE88D4D13CF59FFu), nullptr);
  EXPECT_EQ(sim::ArgCount(*sim::FindNative("TaskMoveToCoord")), 13u);
  EXPECT_EQ(sim::ArgCount(*sim::FindNative("PlayerId")), 0u);
}

}  // namespace
