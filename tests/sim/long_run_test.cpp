// Hours of game time with the recorder only counting: memory and the world stay bounded.

#include "sim_fixture.h"

namespace {

class LongRunTest : public SimTest {
 protected:
  sim::SimOptions Options() const override {
    sim::SimOptions options;
    options.keepEvents = false;
    options.observer = [this](const sim::Event& e) {
      if (e.kind == sim::EventKind::Wait) ++waits_;
    };
    return options;
  }
  // Mutable because the observer is made in the const Options(), where this points to a const
  // object.
  mutable uint64_t waits_ = 0;
};

TEST_F(LongRunTest, ThreeHoursWithSadieTargetedKeepNothingAndStayBounded) {
  RunFor(20000);
  std::vector<uint32_t> sadies = World().PedsOfModel(sim::Joaat("cs_mrsadler"));
  ASSERT_EQ(sadies.size(), 1u);
  World().SetTarget(sadies[0]);
  RunFor(3ull * 3600 * 1000);
  EXPECT_EQ(Rec().Size(), 0u);
  // A 33 ms step gives about 30 frames a second, so this floor means over 40 native calls a frame
  // on average; the next one allows for fewer waits.
  EXPECT_GT(Rec().NativeCallsSeen(), 3ull * 3600 * 30 * 40);
  EXPECT_GT(waits_, 3ull * 3600 * 25);
  EXPECT_LE(World().EntityCount(), 10u);
  EXPECT_EQ(World().ValidPromptCount(), 7u);
}

}  // namespace
