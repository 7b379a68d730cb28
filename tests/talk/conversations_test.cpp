// The seven conversations played through the interaction stage: every call of every line in
// order, with the frames each line takes, and the variations each step may speak.

#include <map>
#include <set>
#include <string>

#include "os_random_source.h"
#include "talk_fixture.h"

namespace talk {
namespace {

class ConversationScriptTest : public TalkTest, public ::testing::WithParamInterface<size_t> {};

// The held prompt's block plays its script between its disable and enable; the other six
// blocks only test their holds, and the tick ends after the seventh.
TEST_P(ConversationScriptTest, PlaysEveryLineWithItsGuardsAndWaits) {
  const size_t held = GetParam();
  const ExpectedScript& script = ExpectedScripts()[held];
  UseVariedSpeechLengths();
  RegisterAllPrompts();
  std::vector<uint32_t> handles = Handles();
  ASSERT_TRUE(World().CompleteHold(handles[held]));

  size_t stage = StageStart(RunTickPlaying(1));
  TickValues tick = Tick();
  Steps expected = StageWithHolds(tick, handles, {held}, tick.playerPed);
  size_t end = Rec().Size();
  EXPECT_TRUE(expect::Matches(Rec(), stage, expected, &end)) << script.label;
  ExpectTargetRead(stage + 3, tick);
  ExpectSpokenAsScripted(stage, end, script, tick);
  EXPECT_TRUE(World().FindPrompt(handles[held])->enabled);
}

INSTANTIATE_TEST_SUITE_P(EachPrompt, ConversationScriptTest, ::testing::Range<size_t>(0, 7),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = ExpectedScripts()[info.param].label;
                           for (char& c : name) c = c == ' ' ? '_' : c;
                           return name;
                         });

// Every hold completed on every tick: all seven scripts play in one tick, speech silent. Over
// enough playings each drawn step speaks every variation of its range, ends included, and a
// fixed step only its own.
TEST_F(TalkTest, DrawnStepsSpeakTheirWholeRangeAndFixedStepsTheirOwnNumber) {
  constexpr int kPlayings = 60;
  World().SetSpeechFrames(0);
  RegisterAllPrompts();
  size_t linesPerRound = 0;
  size_t drawnPerRound = 0;
  for (const ExpectedScript& script : ExpectedScripts()) {
    linesPerRound += script.lines.size();
    for (const ExpectedLine& line : script.lines) drawnPerRound += line.random ? 1 : 0;
  }
  ASSERT_EQ(drawnPerRound, 39u) << "the expected tables themselves";

  size_t readsBefore = RandomReads().size();
  size_t spokenBefore = World().SpokenLines().size();
  for (int playing = 0; playing < kPlayings; ++playing) {
    for (uint32_t handle : Handles()) ASSERT_TRUE(World().CompleteHold(handle));
    RunTick();
  }
  const std::vector<sim::SpokenLine>& spoken = World().SpokenLines();
  ASSERT_EQ(spoken.size() - spokenBefore, kPlayings * linesPerRound);
  EXPECT_EQ(RandomReads().size() - readsBefore, kPlayings * drawnPerRound);

  std::map<std::pair<size_t, size_t>, std::set<int32_t>> seen;
  for (size_t i = spokenBefore; i < spoken.size();) {
    for (size_t s = 0; s < ExpectedScripts().size(); ++s) {
      const ExpectedScript& script = ExpectedScripts()[s];
      for (size_t k = 0; k < script.lines.size(); ++k, ++i) {
        ASSERT_EQ(spoken[i].lineName, script.lines[k].lineName) << script.label << " " << k + 1;
        seen[std::make_pair(s, k)].insert(spoken[i].variation);
      }
    }
  }
  for (size_t s = 0; s < ExpectedScripts().size(); ++s) {
    const ExpectedScript& script = ExpectedScripts()[s];
    for (size_t k = 0; k < script.lines.size(); ++k) {
      const ExpectedLine& line = script.lines[k];
      std::set<int32_t> range;
      for (int32_t v = line.lo; v <= line.hi; ++v) range.insert(v);
      EXPECT_EQ(seen[std::make_pair(s, k)], range)
          << script.label << " step " << k + 1 << " " << line.lineName;
    }
  }
}

}  // namespace
}  // namespace talk
