#pragma once

// The plugin running with the camp kept from forming (Sadie's model is refused), so every tick
// is the map layers, a short failed set-up attempt and the interaction stage. Tests target
// peds of their own and read the stage's traffic from its first call, PlayerId.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "expected_calls.h"
#include "expected_scripts.h"
#include "sim/joaat.h"
#include "sim_fixture.h"

namespace talk {

using Steps = std::vector<expect::Step>;

constexpr uint32_t kSadieModel = sim::Joaat("cs_mrsadler");
constexpr uint32_t kDogModel = 0x62F7C1B3;

// What the head of the interaction stage reads, as the blocks and conversations must use it.
struct TickValues {
  uint32_t player = 0;
  uint32_t playerPed = 0;
  uint32_t target = 0;
};

// Frames a line plays for in most tests: its name's length mod 3. Lines of 0, 1 and 2 frames
// turn up in every conversation, so a silent speaker, one wait and several waits are all seen.
int VariedSpeechFrames(const char* line);

enum class HeadEnd { NothingTargeted, Dead, Living };

// The head of the stage. GetPlayerTargetEntity takes an address, so only its place is matched
// here; ExpectTargetRead checks its words.
Steps Head(const TickValues& tick, HeadEnd end);
Steps FrameGuard(uint32_t playerPed);
Steps CreatePrompt(const ExpectedScript& row, uint32_t prompt, uint32_t target, int32_t group);
// A block whose prompt is valid and whose hold has not completed.
Steps IdleBlock(uint32_t prompt);
// A block whose valid prompt's hold has completed: the whole conversation, prompt disabled
// around it. framesOf gives how many frames the world lets each line play.
Steps PlayedBlock(uint32_t prompt, const ExpectedScript& script, const TickValues& tick,
                  uint32_t guardPed, const std::function<int(const char*)>& framesOf);
// The whole stage of a tick on a living target: the blocks of the `held` rows play their
// scripts (lines as long as VariedSpeechFrames says), the others only test their holds;
// the script's wait after the tick follows the seventh block.
Steps StageWithHolds(const TickValues& tick, const std::vector<uint32_t>& handles,
                     const std::vector<size_t>& held, uint32_t guardPed);
// DeleteAllPrompts over the seven handles; those in `valid` are deleted.
Steps DeleteAll(const std::vector<uint32_t>& handles, const std::vector<bool>& valid);

class TalkTest : public SimTest {
 protected:
  void SetUp() override;

  uint32_t Sadie() const { return sadie_; }
  TickValues Tick() { return {World().PlayerIndex(), World().PlayerPed(), sadie_}; }
  // Lets every line play for VariedSpeechFrames of its name.
  void UseVariedSpeechLengths();

  // Runs one frame, which is one whole tick when nothing waits; returns where it began.
  size_t RunTick();
  // Runs until `count` conversations have ended (the tick finishes within that frame).
  size_t RunTickPlaying(int count);
  size_t StageStart(size_t from) { return Rec().Next("PlayerId", from); }

  // Targets Sadie's double and lets the first tick register the seven prompts.
  void RegisterAllPrompts();
  // The handles of the registered prompts, in table order.
  std::vector<uint32_t> Handles();

  // Checks the GetPlayerTargetEntity call at `at`: player index, an address, and what was read.
  void ExpectTargetRead(size_t at, const TickValues& tick);
  // Checks the lines spoken in [from, to) against the script: speaker, name, variation, the
  // record's constant lanes, and that exactly the drawn steps read one seed, just before
  // their SayLine.
  void ExpectSpokenAsScripted(size_t from, size_t to, const ExpectedScript& script,
                              const TickValues& tick);

 private:
  uint32_t sadie_ = 0;
};

}  // namespace talk
