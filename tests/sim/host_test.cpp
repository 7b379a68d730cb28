// The stand-in host itself: the script context, waits against the virtual clock, and how it
// refuses what a real host would not survive.

#include "game/host.h"

#include <cstdint>
#include <string>
#include <vector>

#include "sim_fixture.h"

// Declared by hand so the tests read the time through the same function a script would; here it
// answers with the virtual clock.
extern "C" uint64_t GetTickCount64();

namespace {

constexpr uint64_t kStart = 1000000;
constexpr uint64_t kPromptIsValid = 0x347469FBDD1589A9;
constexpr uint64_t kPlayerId = 0x217E9DC48139933D;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

using HostTest = BareSimTest;

// Nine frames fall at 0, 33 and so on up to 264 after the start. The first wait is due at 100, so
// the frame at 99 is too early and the one at 132 ends it. The second is due at 232, one past the
// frame at 231, and ends at 264. The third wait is recorded but has not ended.
TEST_F(HostTest, ScriptStartsOnTheFirstFrameAndWakesAtTheFirstDueFrame) {
  std::vector<uint64_t> seen;
  RegisterScript([&seen] {
    for (;;) {
      seen.push_back(GetTickCount64());
      scriptWait(100);
    }
  });
  RunFrames(9);
  // 33 ms frames: a wait of 100 from t ends at the first frame at or after t + 100.
  std::vector<uint64_t> expected = {kStart, kStart + 132, kStart + 264};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Rec().Waits().size(), 3u);
}

// Each pass reads the clock twice, and both readings must be equal: time moves between frames, not
// while the script runs.
TEST_F(HostTest, WaitZeroResumesOnTheNextFrameAndTheClockHoldsWithinAFrame) {
  std::vector<uint64_t> seen;
  RegisterScript([&seen] {
    for (;;) {
      seen.push_back(GetTickCount64());
      seen.push_back(GetTickCount64());
      scriptWait(0);
    }
  });
  RunFrames(3);
  std::vector<uint64_t> expected = {kStart,      kStart,      kStart + 33,
                                    kStart + 33, kStart + 66, kStart + 66};
  EXPECT_EQ(seen, expected);
}

class RolloverTest : public BareSimTest {
 protected:
  sim::SimOptions Options() const override {
    sim::SimOptions options;
    // 40 ms before 2^32. With a step of 50 the second frame falls at 2^32 + 10, where a 32-bit
    // clock would show 10.
    options.startMs = (uint64_t{1} << 32) - 40;
    options.frameStepMs = 50;
    return options;
  }
};

TEST_F(RolloverTest, TheClockIsSixtyFourBitsAndCrossesTwoToTheThirtyTwo) {
  std::vector<uint64_t> seen;
  RegisterScript([&seen] {
    for (;;) {
      seen.push_back(GetTickCount64());
      scriptWait(0);
    }
  });
  RunFrames(2);
  std::vector<uint64_t> expected = {(uint64_t{1} << 32) - 40, (uint64_t{1} << 32) + 10};
  EXPECT_EQ(seen, expected);
}

// The failing nativeCall does not return to the script, so the line after it is never reached. The
// call is still recorded with its argument, which lets the dump show what was attempted.
TEST_F(HostTest, AnUnknownNativeIsAFailureNamingItsHashAndAbandonsTheScript) {
  bool returned = false;
  RegisterScript([&returned] {
    nativeInit(0x1234567890ABCDEF);
    nativePush64(7);
    nativeCall();
    returned = true;
  });
  RunFrames(3);
  EXPECT_FALSE(returned);
  EXPECT_EQ(Sim().State(), sim::ScriptState::Abandoned);
  std::vector<std::string> failures = Sim().TakeFailures();
  // An ASSERT, because failures[0] is read next.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(Contains(failures[0], "0x1234567890ABCDEF")) << failures[0];
  EXPECT_TRUE(Contains(Rec().DumpAll(), "unknown native 0x1234567890ABCDEF(0x7)"));
}

// PromptIsValid takes one word and gets two. The hash is known here, so the failure can give the
// name beside it.
TEST_F(HostTest, AWrongWordCountIsAFailureNamingTheNative) {
  RegisterScript([] {
    nativeInit(kPromptIsValid);
    nativePush64(1);
    nativePush64(2);
    nativeCall();
  });
  RunFrames(2);
  EXPECT_EQ(Sim().State(), sim::ScriptState::Abandoned);
  std::vector<std::string> failures = Sim().TakeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(Contains(failures[0], "PromptIsValid (0x347469FBDD1589A9)")) << failures[0];
  EXPECT_TRUE(Contains(failures[0], "2 words")) << failures[0];
}

class GuardTest : public BareSimTest {
 protected:
  sim::SimOptions Options() const override {
    sim::SimOptions options;
    // Low enough that the runaway loop ends quickly, and above the 400 calls per frame of the loop
    // that does yield.
    options.maxCallsWithoutYield = 500;
    return options;
  }
};

TEST_F(GuardTest, ARunawayLoopIsStoppedAndReportedNotLeftHanging) {
  RegisterScript([] {
    for (;;) {
      nativeInit(kPlayerId);
      nativeCall();
    }
  });
  RunFrames(1);
  EXPECT_EQ(Sim().State(), sim::ScriptState::Abandoned);
  // The 500 calls allowed are recorded; the one that would exceed them is not.
  EXPECT_EQ(Rec().Count("PlayerId"), 500u);
  std::vector<std::string> failures = Sim().TakeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_TRUE(Contains(failures[0], "without a scriptWait")) << failures[0];
  RunFrames(5);  // the host goes on with no script
  EXPECT_EQ(Rec().Count("PlayerId"), 500u);
}

// 400 calls in each of 10 frames make 4000, far over the limit of 500 in total but under it
// between two waits.
TEST_F(GuardTest, TheGuardCountsOnlyCallsSinceTheLastYield) {
  RegisterScript([] {
    for (;;) {
      for (int i = 0; i < 400; ++i) {
        nativeInit(kPlayerId);
        nativeCall();
      }
      scriptWait(0);
    }
  });
  RunFrames(10);
  EXPECT_EQ(Sim().State(), sim::ScriptState::Running);
  EXPECT_EQ(Rec().Count("PlayerId"), 4000u);
}

TEST_F(HostTest, ARestartedScriptBeginsAgainOnTheNextFrame) {
  int starts = 0;
  RegisterScript([&starts] {
    ++starts;
    // Far longer than the few frames run here, so starts can rise only through a new start: one at
    // first and one for each restart.
    for (;;) scriptWait(1000);
  });
  RunFrames(2);
  Sim().RestartScript();
  RunFrames(1);
  Sim().RestartScript();
  RunFrames(1);
  EXPECT_EQ(starts, 3);
  EXPECT_EQ(Sim().State(), sim::ScriptState::Running);
}

TEST_F(HostTest, AScriptThatReturnsIsAFailure) {
  Sim().OnScriptRegister(sim::kFakeModule, [] {});
  RunFrames(2);
  EXPECT_EQ(Sim().State(), sim::ScriptState::Finished);
  EXPECT_EQ(Sim().TakeFailures().size(), 1u);
}

// Only the low 32 bits of an answer count, and the host fills the upper half with A5 bytes so that
// a caller using all 64 goes wrong. The player id 0 thus arrives as 0xA5A5A5A500000000. A true
// answer is any nonzero low half, and its pattern varies: the first has a zero low byte, so
// testing a single byte would take it for false.
TEST_F(HostTest, AnswersCarryGarbageAboveTheirThirtyTwoBits) {
  std::vector<uint64_t> words;
  RegisterScript([&words] {
    nativeInit(kPlayerId);
    words.push_back(nativeCall()[0]);
    for (int i = 0; i < 4; ++i) {
      nativeInit(kPromptIsValid);  // a fresh prompt handle is valid: true each time
      nativePush64(0x41);
      words.push_back(nativeCall()[0]);
    }
  });
  // Added before the first frame, since the script asks about the prompt as soon as it runs.
  World().AddPrompt("x");
  RunFrames(1);
  ASSERT_EQ(words.size(), 5u);
  EXPECT_EQ(words[0], 0xA5A5A5A500000000ull);
  for (size_t i = 1; i < words.size(); ++i) {
    EXPECT_EQ(words[i] >> 32, 0xA5A5A5A5u);
    EXPECT_NE(static_cast<uint32_t>(words[i]), 0u);
  }
  EXPECT_EQ(static_cast<uint32_t>(words[1]) & 0xFF, 0u) << "the first true has a zero low byte";
  EXPECT_NE(words[1], words[2]);
}

class QuietRecorderTest : public BareSimTest {
 protected:
  sim::SimOptions Options() const override {
    sim::SimOptions options;
    options.keepEvents = false;
    options.observer = [this](const sim::Event& e) { lines_.push_back(sim::TraceLine(e)); };
    return options;
  }
  // Mutable because the observer is created in Options(), which is const, and adds to this list
  // through the captured this.
  mutable std::vector<std::string> lines_;
};

// Nothing is kept in the recorder, yet it still counts the three native calls and the observer
// still receives each event in order.
TEST_F(QuietRecorderTest, WithRecordingOffEventsOnlyReachTheObserver) {
  RegisterScript([] {
    for (;;) {
      nativeInit(kPlayerId);
      nativeCall();
      scriptWait(0);
    }
  });
  RunFrames(3);
  EXPECT_EQ(Rec().Size(), 0u);
  EXPECT_EQ(Rec().NativeCallsSeen(), 3u);
  ASSERT_EQ(lines_.size(), 7u);  // register, then a call and a wait per frame
  EXPECT_EQ(lines_[0], "f0 t=1000000 scriptRegister(module)");
  EXPECT_EQ(lines_[1], "f0 t=1000000 PlayerId() -> 0");
  EXPECT_EQ(lines_[2], "f0 t=1000000 scriptWait(0)");
}

}  // namespace
