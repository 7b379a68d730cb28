// The scenes' own contexts in the stand-in host, with no plugin loaded: a context waits by
// handing the script back, and the host, which suspends only the script's own context, refuses
// a wait on the host from a context the script made.

#include "runtime/scene_context.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/host.h"
#include "runtime/scene_wait.h"
#include "sim_fixture.h"

extern "C" uint64_t GetTickCount64();

namespace {

// What the contexts' body does, and what it saw: the slot and the clock at each of its turns.
bool gWaitOnTheHost = false;
std::vector<std::string> gTurns;
uint64_t gScriptStartMs = 0;

[[noreturn]] void CountTurns(int32_t slot) {
  for (int32_t turn = 0;; ++turn) {
    gTurns.push_back(std::to_string(slot) + ":" + std::to_string(turn) + "@" +
                     std::to_string(GetTickCount64() - gScriptStartMs));
    if (gWaitOnTheHost) {
      scriptWait(0);
    } else {
      // Slot 1 waits 100 ms at each turn, slot 0 a frame.
      SceneWait(slot == 1 ? 100 : 0);
    }
  }
}

void BeginAfresh(int32_t slot) {
  RestartSceneContext(slot);
  EndSceneWait(slot);
}

class SceneContextTest : public BareSimTest {
 protected:
  void SetUp() override {
    BareSimTest::SetUp();
    gTurns.clear();
    gWaitOnTheHost = false;
  }
  // The script: two contexts begun afresh at its start, then each frame the slots whose wait is
  // over entered in turn; at restartFrame slot 1 begins afresh.
  void RegisterScheduler(int32_t restartFrame = -1) {
    RegisterScript([restartFrame] {
      gScriptStartMs = GetTickCount64();
      ASSERT_TRUE(PrepareSceneContexts(&CountTurns));
      for (int32_t slot = 0; slot < 2; ++slot) BeginAfresh(slot);
      for (int32_t frame = 0;; ++frame) {
        if (frame == restartFrame) BeginAfresh(1);
        for (int32_t slot = 0; slot < 2; ++slot) {
          if (SceneWaitIsOver(slot)) EnterSceneContext(slot);
        }
        EXPECT_EQ(CurrentSceneContext(), -1);
        scriptWait(0);
      }
    });
  }
};

TEST_F(SceneContextTest, EachContextWaitsAloneAndBeginsAfreshWhenRestarted) {
  struct Case {
    const char* what;
    int32_t restartFrame;
    std::vector<std::string> turns;
  };
  // 33 ms frames: slot 1's 100 ms end in the fourth frame after; slot 0 turns every frame.
  const Case cases[] = {
      {"no restart", -1, {"0:0@0", "1:0@0", "0:1@33", "0:2@66", "0:3@99", "0:4@132", "1:1@132"}},
      // Restarted in the middle of its wait, slot 1 begins at its first turn, due at once.
      {"slot 1 restarted",
       2,
       {"0:0@0", "1:0@0", "0:1@33", "0:2@66", "1:0@66", "0:3@99", "0:4@132"}},
  };
  for (const Case& c : cases) {
    gTurns.clear();
    RegisterScheduler(c.restartFrame);
    RunFrames(5);
    EXPECT_EQ(gTurns, c.turns) << c.what;
    EXPECT_TRUE(Sim().Failures().empty()) << c.what;
  }
}

TEST_F(SceneContextTest, TheHostRefusesAWaitFromAContextTheScriptMade) {
  gWaitOnTheHost = true;
  RegisterScheduler();
  RunFrames(2);
  const std::vector<std::string> failures = Sim().TakeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0], "scriptWait from a context the script made, not from the script's own");
  EXPECT_EQ(gTurns, std::vector<std::string>{"0:0@0"});
}

}  // namespace
