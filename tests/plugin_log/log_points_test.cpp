// Each event a modder would look for in the log gives its line when it happens, and a
// condition that lasts does not fill the log: a set-up that keeps failing is told once and then
// once per 10 s, a prop set that never loads, Sadie gone, prompts deleted on a dead target, a
// conversation, a speech poll that waits for the game longer than 10 s, and a model or an outfit
// given up on after 5 s.

#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "camp_state.h"
#include "plugin_log_fixture.h"

namespace {

using namespace plugin_log;
using Lines = std::vector<std::string>;

constexpr uint32_t kFirstRequestedLayer = 0xEBD216BD;

// "12.3 s" for a span of game time, cut to tenths as a reader of the log sees it.
std::string Seconds(uint64_t ms) {
  return std::to_string(ms / 1000) + "." + std::to_string(ms % 1000 / 100) + " s";
}

std::string Hex(uint32_t hash) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", hash);
  return text;
}

class LogPointsTest : public PluginLogTest {
 protected:
  // How many ticks began before event index `to`: each tick starts with the first layer.
  size_t TicksBefore(size_t to) {
    size_t ticks = 0;
    for (size_t i : Rec().Calls("RequestImap", 0, to)) {
      ticks += Rec()[i].args.at(0) == kFirstRequestedLayer ? 1 : 0;
    }
    return ticks;
  }
};

struct FailingSetupCase {
  const char* name;
  std::function<void(sim::World&)> fail;
  std::function<void(sim::World&)> mend;
  const char* cause;  // as the log must give it, a regular expression
};
void PrintTo(const FailingSetupCase& c, std::ostream* out) { *out << c.name; }

const FailingSetupCase kFailingSetups[] = {
    {"DogModelNotValid", [](sim::World& w) { w.SetModelValid(kDogModel, false); },
     [](sim::World& w) { w.SetModelValid(kDogModel, true); },
     "the dog was not spawned, model 0x62F7C1B3 is not valid"},
    // The game knows the model but makes no ped of it: a full pool, not a bad model.
    {"NoPedMadeOfAValidModel", [](sim::World& w) { w.SetPedPoolFull(sim::World::kForGood); },
     [](sim::World& w) { w.SetPedPoolFull(0); },
     R"(Sadie was not spawned: the game made no ped of the valid model 0x155E51DB \(CreatePed gave 0; its pool of peds may be full\))"},
    // Each attempt spawns the wolf again, so the ped's number changes from line to line.
    {"WolfNeverExists", [](sim::World& w) { w.SetCreatePedFails(kWolfModel, true); },
     [](sim::World& w) { w.SetCreatePedFails(kWolfModel, false); },
     R"(the wolf \(ped [1-9][0-9]*\) does not exist)"},
};

class FailingSetupTest : public LogPointsTest,
                         public ::testing::WithParamInterface<FailingSetupCase> {};

TEST_P(FailingSetupTest, ToldFirstWithItsCauseThenOncePer10sAndItsSuccessWithAttemptsAndTime) {
  const FailingSetupCase& c = GetParam();
  c.fail(World());
  const uint64_t startMs = Sim().NowMs();
  RunFor(25000);
  ASSERT_EQ(Camp().setupDone, 0);

  const Lines first = LogLinesStartingWith("camp set-up failed");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(
      std::regex_match(first[0], std::regex(std::string(R"(camp set-up failed \(attempt 1\): )") +
                                            c.cause + "; trying again every frame")))
      << first[0];
  // 25 s of failing: told again after 10 s and after 20 s, no more.
  const Lines again = LogLinesStartingWith("camp set-up still failing after ");
  ASSERT_EQ(again.size(), 2u);
  const std::regex retold(std::string("camp set-up still failing after ([0-9]+) attempts in "
                                      "([0-9]+) s: ") +
                          c.cause);
  std::smatch m;
  for (size_t k = 0; k < again.size(); ++k) {
    ASSERT_TRUE(std::regex_match(again[k], m, retold)) << again[k];
    EXPECT_EQ(m[2], std::to_string(10 * (k + 1))) << again[k];
    EXPECT_GT(std::stoul(m[1]), 10000u / 33 * (k + 1) - 5) << "one attempt a frame";
  }

  c.mend(World());
  RunUntilCampStands();
  // The attempts are the ticks up to the successful one; its time runs from the first tick to
  // the last call of the set-up.
  const size_t lastSetupCall = Rec().Calls("TaskStartScenarioInPlace", 0).at(2);
  const uint64_t tookMs = Rec()[lastSetupCall].timeMs - startMs;
  EXPECT_EQ(LogLinesStartingWith("camp set up "),
            Lines{"camp set up in " + Seconds(tookMs) + ", at attempt " +
                  std::to_string(TicksBefore(lastSetupCall))});
  EXPECT_EQ(LogLinesStartingWith("camp set-up failed").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Causes, FailingSetupTest, ::testing::ValuesIn(kFailingSetups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LogPointsTest, ACampSetUpAtOnceIsToldOnceWithNoFailure) {
  RunUntilCampStands();
  RunFor(5000);
  const Lines done = LogLinesStartingWith("camp set up in ");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_TRUE(done[0].ends_with(" s, at attempt 1")) << done[0];
  EXPECT_TRUE(LogLinesStartingWith("camp set-up").empty());
}

TEST_F(LogPointsTest, APropSetThatNeverLoadsIsToldOnceByName) {
  World().SetPropsetLoadPolls(sim::Joaat("pg_ambient_camp_add_hangmix"), sim::World::kNever);
  RunUntilCampStands();
  RunFor(60000);
  EXPECT_EQ(LogLinesStartingWith("prop set "),
            Lines{"prop set pg_ambient_camp_add_hangmix of the camp did not load within a second; "
                  "it is not placed"});
}

TEST_F(LogPointsTest, SadieGoneIsToldOncePerDisappearance) {
  RunUntilCampStands();
  const uint32_t sadie = CampCharacter(camp::kSadie);
  const std::string gone = "Sadie (ped " + std::to_string(sadie) + ") no longer exists";
  RunFor(2000);
  EXPECT_TRUE(LogLinesStartingWith("Sadie").empty());
  World().Vanish(sadie);
  RunFor(10000);
  EXPECT_EQ(LogLinesStartingWith("Sadie"), Lines{gone + "; the camp's routines stop"});
  // The hostile game may report her again, then not: a second disappearance, a second line.
  World().Get(sadie).exists = true;
  RunFor(2000);
  World().Vanish(sadie);
  RunFor(2000);
  EXPECT_EQ(LogLinesStartingWith(gone).size(), 2u);
}

TEST_F(LogPointsTest, PromptsDeletedOnADeadTargetAreToldOnceForThatTarget) {
  RunUntilCampStands();
  TargetSadie();
  World().Kill(CampCharacter(camp::kSadie));
  RunFor(5000);
  EXPECT_EQ(World().ValidPromptCount(), 0u);
  EXPECT_EQ(LogLinesStartingWith("target "),
            Lines{"target " + std::to_string(CampCharacter(camp::kSadie)) +
                  " is dead: 7 prompts deleted"});
}

struct ConversationCase {
  const char* name;
  const char* settings;
  const char* holdLabel;  // the prompt's label in the world
  const char* logLabel;   // as the log must give it
};
void PrintTo(const ConversationCase& c, std::ostream* out) { *out << c.name; }

const ConversationCase kConversations[] = {
    {"Chat", "", "Chat", "Chat"},
    {"GreetRelabelled", "[Prompts]\nGreetLabel = Grüß dich\n", "Grüß dich", "Grüß dich"},
};

class ConversationLogTest : public LogPointsTest,
                            public ::testing::WithParamInterface<ConversationCase> {};

TEST_P(ConversationLogTest, EachConversationIsToldWithItsLabelLinesAndDuration) {
  const ConversationCase& c = GetParam();
  WriteSettings(c.settings);
  RunUntilCampStands();
  TargetSadie();
  const sim::PromptState* prompt = World().FindPromptByLabel(c.holdLabel);
  ASSERT_NE(prompt, nullptr);
  const uint32_t handle = prompt->handle;
  ASSERT_TRUE(World().CompleteHold(c.holdLabel));
  const size_t before = Rec().Size();
  // The prompt is disabled while its conversation plays and enabled again after it.
  auto enabledAgain = [&] {
    for (size_t i : Rec().Calls("PromptSetEnabled", before)) {
      if (Rec()[i].args.at(0) == handle && Rec()[i].args.at(1) == 1) return true;
    }
    return false;
  };
  ASSERT_TRUE(RunUntil(enabledAgain, 20000));
  RunFor(3000);
  const std::vector<size_t> toggles = Rec().Calls("PromptSetEnabled", before);
  const uint64_t playedMs = Rec()[toggles.back()].timeMs - Rec()[toggles.front()].timeMs;
  EXPECT_EQ(LogLinesStartingWith("conversation "),
            Lines{"conversation \"" + std::string(c.logLabel) + "\" played: " +
                  std::to_string(World().SpokenLines().size()) + " lines in " + Seconds(playedMs)});
}

INSTANTIATE_TEST_SUITE_P(Prompts, ConversationLogTest, ::testing::ValuesIn(kConversations),
                         [](const auto& info) { return std::string(info.param.name); });

struct LongPollCase {
  const char* name;
  // Holds the poll back for the given number of frames; the camp is otherwise left alone.
  std::function<void(sim::World&, int frames)> holdBack;
  bool needsConversation;
  // The line the poll must give, from the world once it has waited.
  std::function<std::string(sim::World&)> line;
};
void PrintTo(const LongPollCase& c, std::ostream* out) { *out << c.name; }

const LongPollCase kLongPolls[] = {
    {"Speech", [](sim::World& w, int frames) { w.SetSpeechFrames(frames); }, true,
     [](sim::World& w) {
       return "still waiting after 10 s for ped " + std::to_string(w.SpokenLines().at(0).speaker) +
              " to finish line " + w.SpokenLines().at(0).lineName;
     }},
};

class LongPollTest : public LogPointsTest, public ::testing::WithParamInterface<LongPollCase> {
 protected:
  // Runs a poll held back for `frames` frames and then 3 s more.
  void RunPollHeldFor(int frames) {
    const LongPollCase& c = GetParam();
    if (c.needsConversation) {
      RunUntilCampStands();
      TargetSadie();
    }
    c.holdBack(World(), frames);
    if (c.needsConversation) {
      ASSERT_TRUE(World().CompleteHold("Chat"));
    }
    RunFrames(frames + 3000 / 33);
  }
};

TEST_P(LongPollTest, APollHeldBeyond10sIsToldOnce) {
  // 23 s: long enough to be told twice, were it told more than once.
  RunPollHeldFor(700);
  EXPECT_EQ(LogLinesStartingWith("still waiting"), Lines{GetParam().line(World())});
}

TEST_P(LongPollTest, APollDoneWithin10sIsNotTold) {
  RunPollHeldFor(270);  // 8.9 s
  EXPECT_TRUE(LogLinesStartingWith("still waiting").empty());
}

INSTANTIATE_TEST_SUITE_P(Polls, LongPollTest, ::testing::ValuesIn(kLongPolls),
                         [](const auto& info) { return std::string(info.param.name); });

struct GiveUpCase {
  const char* name;
  // Holds the load back for the given number of frames; the camp is otherwise left alone.
  std::function<void(sim::World&, int frames)> holdBack;
  const char* toldAs;  // the start of the lines that tell it
  std::function<std::string(sim::World&)> line;
};
void PrintTo(const GiveUpCase& c, std::ostream* out) { *out << c.name; }

const GiveUpCase kGiveUps[] = {
    {"Model",
     [](sim::World& w, int frames) { w.SetModelLoadPolls(plugin_log::kSadieModel, frames); },
     "camp set-up failed",
     [](sim::World&) {
       return "camp set-up failed (attempt 1): Sadie was not spawned: model " +
              Hex(plugin_log::kSadieModel) + " did not load within 5 s; trying again every frame";
     }},
    {"Outfit", [](sim::World& w, int frames) { w.SetOutfitLoadPolls(frames); }, "camp: outfit",
     [](sim::World& w) {
       return "camp: outfit " + Hex(kSetupOutfit) + " of Sadie (ped " +
              std::to_string(w.PedsCreated().at(0)) +
              ") did not load within 5 s; the step is skipped";
     }},
};

class GiveUpLogTest : public LogPointsTest, public ::testing::WithParamInterface<GiveUpCase> {};

// 23 s: the model is asked for again, and given up on again, in every attempt meanwhile; the
// set-up's failure is told once, then once per 10 s as "still failing".
TEST_P(GiveUpLogTest, ALoadHeldBeyond5sIsGivenUpAndToldOnce) {
  GetParam().holdBack(World(), 700);
  RunFrames(700 + 3000 / 33);
  EXPECT_EQ(LogLinesStartingWith(GetParam().toldAs), Lines{GetParam().line(World())});
}

TEST_P(GiveUpLogTest, ALoadDoneWithin5sIsNotTold) {
  GetParam().holdBack(World(), 140);  // 4.6 s
  RunFrames(140 + 8000 / 33);         // and the set-up's three pauses
  EXPECT_TRUE(LogLinesStartingWith(GetParam().toldAs).empty());
  EXPECT_TRUE(Camp().setupDone);
}

INSTANTIATE_TEST_SUITE_P(Loads, GiveUpLogTest, ::testing::ValuesIn(kGiveUps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
