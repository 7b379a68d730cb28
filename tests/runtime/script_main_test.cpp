// The script's start-up clean-up of prompts and its frame loop, observed on the real plugin.

#include <string>
#include <vector>

#include "camp_state.h"
#include "sim_fixture.h"

namespace {

constexpr uint32_t kFirstRequestedLayer = 0xEBD216BD;

using ScriptMainTest = SimTest;

std::vector<uint64_t> Words(const sim::Recorder& rec, const std::vector<size_t>& at) {
  std::vector<uint64_t> words;
  for (size_t i : at) words.push_back(rec[i].args.at(0));
  return words;
}

TEST_F(ScriptMainTest, FirstStartAsksValidityOfAllSevenHandlesZeroAndDeletesNothing) {
  RunFrames(1);
  std::vector<size_t> calls = Rec().NativesBetween(sim::Recorder::npos, Rec().Size());
  // Seven clean-up calls and at least the first call of the first tick after them.
  ASSERT_GE(calls.size(), 8u);
  for (size_t k = 0; k < 7; ++k) {
    const sim::Event& e = Rec()[calls[k]];
    Focus(calls[k]);
    EXPECT_EQ(e.hash, sim::HashOf("PromptIsValid")) << "call " << k;
    ASSERT_EQ(e.args.size(), 1u);
    EXPECT_EQ(e.args[0], 0u);
  }
  // No eighth clean-up call: the first tick's first map-layer request follows at once.
  EXPECT_EQ(Rec()[calls[7]].hash, sim::HashOf("RequestImap")) << Dump(calls[7]);
  EXPECT_EQ(Rec()[calls[7]].args.at(0), kFirstRequestedLayer);
  EXPECT_EQ(Rec().Count("PromptDelete"), 0u);
}

TEST_F(ScriptMainTest, StartUpDeletesOnlyThePromptsTheGameReportsValid) {
  uint32_t chat = World().AddPrompt("Chat");
  uint32_t greet = World().AddPrompt("Greet");
  uint32_t gone = World().AddPrompt("Flirt");
  World().InvalidatePrompt(gone);
  CampPrompt(kPromptChat) = chat;
  CampPrompt(kPromptFlirt) = gone;
  CampPrompt(kPromptGreet) = greet;
  CampPrompt(kPromptSeduce) = 0x7777;  // never issued

  RunFrames(1);
  size_t firstTick = Rec().Next("RequestImap", 0);
  ASSERT_NE(firstTick, sim::Recorder::npos);
  std::vector<std::string> names = Rec().NamesBetween(sim::Recorder::npos, firstTick);
  std::vector<std::string> expectedNames = {"PromptIsValid", "PromptIsValid", "PromptDelete",
                                            "PromptIsValid", "PromptIsValid", "PromptIsValid",
                                            "PromptIsValid", "PromptDelete",  "PromptIsValid"};
  EXPECT_EQ(names, expectedNames) << Dump(firstTick);
  std::vector<uint64_t> asked = Words(Rec(), Rec().Calls("PromptIsValid", 0, firstTick));
  std::vector<uint64_t> expectedAsked = {0, chat, gone, 0, 0, greet, 0x7777};
  EXPECT_EQ(asked, expectedAsked);
  std::vector<uint64_t> deleted = Words(Rec(), Rec().Calls("PromptDelete", 0, firstTick));
  std::vector<uint64_t> expectedDeleted = {chat, greet};
  EXPECT_EQ(deleted, expectedDeleted);

  EXPECT_FALSE(World().FindPrompt(chat)->valid);
  EXPECT_FALSE(World().FindPrompt(greet)->valid);
  // The fields keep their handles: validity is always asked of the game.
  EXPECT_EQ(CampPrompt(kPromptLongTime), 0u);
  EXPECT_EQ(CampPrompt(kPromptChat), chat);
  EXPECT_EQ(CampPrompt(kPromptFlirt), gone);
  EXPECT_EQ(CampPrompt(kPromptGreet), greet);
  EXPECT_EQ(CampPrompt(kPromptSeduce), 0x7777u);
}

TEST_F(ScriptMainTest, ARestartedScriptDeletesTheStillValidPromptsAndKeepsTheCamp) {
  RunFor(20000);
  ASSERT_EQ(Camp().setupDone, 1);
  uint32_t chat = World().AddPrompt("Chat");
  CampPrompt(kPromptChat) = chat;
  size_t spawnedPeds = World().PedsCreated().size();
  Sim().RestartScript();
  size_t restart = Rec().Size();
  RunFrames(1);
  std::vector<size_t> deletes = Rec().Calls("PromptDelete", restart);
  ASSERT_EQ(deletes.size(), 1u) << Dump(restart);
  EXPECT_EQ(Rec()[deletes[0]].args[0], chat);
  EXPECT_EQ(World().PedsCreated().size(), spawnedPeds);
  EXPECT_EQ(CampPrompt(kPromptChat), chat);
}

// Every tick starts with the first map-layer request; the call before it, from the second
// tick on, is the loop's scriptWait(0), also after ticks that waited themselves.
TEST_F(ScriptMainTest, EveryTickIsFollowedByScriptWaitZero) {
  RunFor(30000);
  std::vector<size_t> tickStarts;
  for (size_t i : Rec().Calls("RequestImap")) {
    if (Rec()[i].args[0] == kFirstRequestedLayer) tickStarts.push_back(i);
  }
  ASSERT_GT(tickStarts.size(), 100u);
  bool sawLongTick = false;
  for (size_t k = 1; k < tickStarts.size(); ++k) {
    size_t i = tickStarts[k];
    Focus(i);
    ASSERT_EQ(Rec()[i - 1].kind, sim::EventKind::Wait) << Dump(i);
    ASSERT_EQ(Rec()[i - 1].waitMs, 0u) << Dump(i);
    std::vector<size_t> waits = Rec().Waits(tickStarts[k - 1], i);
    for (size_t w : waits) sawLongTick = sawLongTick || Rec()[w].waitMs > 0;
  }
  EXPECT_TRUE(sawLongTick) << "the camp set-up waits inside its tick";
  Focus(sim::Recorder::npos);
}

}  // namespace
