/*
 * Builds the call sequences expected of the interaction stage and drives the simulated game until
 * the real ones are recorded. A tick is put together from Head, one idle or played block per
 * prompt and a closing wait, while the run methods return the recorder index where their events
 * begin. Prompt handles exist only after a tick with a target has registered them. StageWithHolds
 * counts frames with VariedSpeechFrames, so UseVariedSpeechLengths must run before the
 * conversations it is compared with.
 */
#include "talk_fixture.h"

#include <algorithm>
#include <cstring>

#include "os_random_source.h"
#include "prompt_registration.h"
#include "runtime/random.h"

namespace talk {

using expect::Call;
using expect::CallAnyArgs;
using expect::I;
using expect::Text;

namespace {

constexpr const char* kSpeechParamsName = "SPEECH_PARAMS_BEAT_SPOKEN_CLEAR";

// The arguments of PlayAmbientSpeech are left open here; ExpectSpokenAsScripted checks the speaker
// and the record behind them.
Steps SayLineCalls() {
  return {Call("GetHashKey", {Text(kSpeechParamsName)}), CallAnyArgs("PlayAmbientSpeech")};
}

// Speakers come from the values the head read, even if the player's ped changes while a
// conversation runs.
uint32_t SpeakerOf(const ExpectedLine& line, const TickValues& tick) {
  return line.speaker == Who::Target ? tick.target : tick.playerPed;
}

}  // namespace

// Each end cuts the same sequence at a different point: three calls with nothing targeted, six for
// a dead target, seven for a living one. A dying target also takes the Living form, because the
// seventh call is what finds it out. GetPlayerTargetEntity is at offset 3, where tests look for
// it.
Steps Head(const TickValues& tick, HeadEnd end) {
  Steps steps = {Call("PlayerId"), Call("PlayerPedId"),
                 Call("IsPlayerTargetingAnything", {tick.player})};
  if (end == HeadEnd::NothingTargeted) return steps;
  steps = steps + Steps{CallAnyArgs("GetPlayerTargetEntity"), Call("GetEntityModel", {tick.target}),
                        Call("IsEntityDead", {tick.target})};
  if (end == HeadEnd::Living) steps.push_back(Call("IsPedDeadOrDying", {tick.target, 1}));
  return steps;
}

// The ped is asked for anew in every guard, so playerPed here may differ from the one the head
// read.
Steps FrameGuard(uint32_t playerPed) {
  return {Call("PlayerPedId"), Call("PromptDisablePromptsThisFrame"),
          Call("PromptDisablePromptTypeThisFrame", {8}),
          Call("Native94A3C1B8", {playerPed, 0, 0, 1, 1})};
}

// The hold time is the game's 700 ms, which players keep unless they change it.
Steps CreatePrompt(const ExpectedScript& row, uint32_t prompt, uint32_t target, int32_t group) {
  return expect::PromptRegistration(row.label, row.control, prompt, target, group, 700);
}

// The first validity test decides whether to register the prompt, the second whether its hold may
// be tested; with a valid handle nothing comes between them.
Steps IdleBlock(uint32_t prompt) {
  return {Call("GetHashKey", {Text("cs_mrsadler")}), Call("PromptIsValid", {prompt}),
          Call("PromptIsValid", {prompt}), Call("PromptHasHoldModeCompleted", {prompt})};
}

Steps PlayedBlock(uint32_t prompt, const ExpectedScript& script, const TickValues& tick,
                  uint32_t guardPed, const std::function<int(const char*)>& framesOf) {
  Steps steps = IdleBlock(prompt);
  steps.push_back(Call("PromptSetEnabled", {prompt, 0}));
  for (const ExpectedLine& line : script.lines) {
    uint32_t speaker = SpeakerOf(line, tick);
    steps = steps + FrameGuard(guardPed) + SayLineCalls() + FrameGuard(guardPed);
    // A line of two frames gives two rounds that each end in a wait, then the closing query that
    // finds silence: three queries, two waits and four guards in all. A line of zero frames has
    // the closing query alone.
    for (int frame = 0; frame < framesOf(line.lineName); ++frame) {
      steps = steps + Steps{Call("IsAnySpeechPlaying", {speaker})} + FrameGuard(guardPed) +
              Steps{expect::Wait(0)};
    }
    steps.push_back(Call("IsAnySpeechPlaying", {speaker}));
  }
  if (script.closingGuard) steps = steps + FrameGuard(guardPed);
  steps.push_back(Call("PromptSetEnabled", {prompt, 1}));
  return steps;
}

// Gives 0, 1 or 2 frames by name length: INSULT_RESPONSE has 15 characters and takes 0, GOING_WELL
// has 10 and takes 1, SMALLTALK_A has 11 and takes 2.
int VariedSpeechFrames(const char* line) { return static_cast<int>(std::strlen(line) % 3); }

// held lists row numbers; their order does not matter, because the blocks follow the table. Played
// blocks bring waits of their own, so this one tick can span many frames.
Steps StageWithHolds(const TickValues& tick, const std::vector<uint32_t>& handles,
                     const std::vector<size_t>& held, uint32_t guardPed) {
  Steps steps = Head(tick, HeadEnd::Living);
  for (size_t row = 0; row < handles.size(); ++row) {
    bool plays = std::find(held.begin(), held.end(), row) != held.end();
    steps = steps + (plays ? PlayedBlock(handles[row], ExpectedScripts()[row], tick, guardPed,
                                         &VariedSpeechFrames)
                           : IdleBlock(handles[row]));
  }
  steps.push_back(expect::Wait(0));
  return steps;
}

// valid runs parallel to handles and must be at least as long. A stale handle costs the validity
// query but no delete.
Steps DeleteAll(const std::vector<uint32_t>& handles, const std::vector<bool>& valid) {
  Steps steps;
  for (size_t i = 0; i < handles.size(); ++i) {
    steps.push_back(Call("PromptIsValid", {handles[i]}));
    if (valid[i]) steps.push_back(Call("PromptDelete", {handles[i]}));
  }
  return steps;
}

void TalkTest::SetUp() {
  SimTest::SetUp();
  // Restarting gives each test the same seeds whatever ran before it, and drops reads whose event
  // indexes belong to an earlier recording.
  ResetRandomReads();
  World().SetModelValid(kSadieModel, false);
  sadie_ = World().AddPed(kSadieModel, sim::Vec3{-559.336f, 2708.969f, 320.090f}, 57.4f);
  // The script starts, the first set-up attempt places what it can; from then on each frame
  // is one short tick.
  RunFrames(3);
}

void TalkTest::UseVariedSpeechLengths() {
  for (const ExpectedScript& script : ExpectedScripts()) {
    for (const ExpectedLine& line : script.lines) {
      World().SetSpeechFramesFor(line.lineName, VariedSpeechFrames(line.lineName));
    }
  }
}

size_t TalkTest::RunTick() {
  size_t start = Rec().Size();
  RunFrames(1);
  return start;
}

// Counts a conversation as ended once its disabling call is followed by another PromptSetEnabled.
// This works because conversations play one after another: with disable, enable, disable recorded,
// one has ended and the second is still running.
size_t TalkTest::RunTickPlaying(int count) {
  size_t start = Rec().Size();
  auto ended = [&] {
    int seen = 0;
    for (size_t i : Rec().Calls("PromptSetEnabled", start)) {
      // Registration enables a prompt too, but never right after disabling it.
      if (Rec()[i].args[1] != 0) continue;
      seen += Rec().Next("PromptSetEnabled", i + 1) != sim::Recorder::npos ? 1 : 0;
    }
    return seen >= count;
  };
  // An ASSERT macro cannot be used in a function that returns a value.
  EXPECT_TRUE(RunUntil(ended, 5000)) << "the conversations did not end";
  return start;
}

void TalkTest::RegisterAllPrompts() {
  World().SetTarget(sadie_);
  RunTick();
  ASSERT_EQ(World().ValidPromptCount(), 7u);
}

// Asks the simulated game rather than the camp state, so tests can compare the two. A row without
// a prompt gives 0 and keeps its place.
std::vector<uint32_t> TalkTest::Handles() {
  std::vector<uint32_t> handles;
  for (const ExpectedScript& row : ExpectedScripts()) {
    const sim::PromptState* prompt = World().FindPromptByLabel(row.label);
    handles.push_back(prompt != nullptr ? prompt->handle : 0);
  }
  return handles;
}

void TalkTest::ExpectTargetRead(size_t at, const TickValues& tick) {
  ASSERT_LT(at, Rec().Size());
  const sim::Event& read = Rec()[at];
  ASSERT_EQ(read.hash, sim::HashOf("GetPlayerTargetEntity")) << Dump(at);
  ASSERT_EQ(read.args.size(), 2u);
  EXPECT_EQ(read.args[0], tick.player);
  EXPECT_NE(read.args[1], 0u) << "the target goes through an Entity variable";
  EXPECT_EQ(read.outEntity, tick.target);
}

void TalkTest::ExpectSpokenAsScripted(size_t from, size_t to, const ExpectedScript& script,
                                      const TickValues& tick) {
  std::vector<size_t> spoken = Rec().Calls("PlayAmbientSpeech", from, to);
  // The loop below indexes script.lines by spoken call, so a different count has to stop here.
  ASSERT_EQ(spoken.size(), script.lines.size()) << script.label;
  std::vector<size_t> expectedDraws;
  for (size_t k = 0; k < spoken.size(); ++k) {
    const ExpectedLine& line = script.lines[k];
    const sim::Event& e = Rec()[spoken[k]];
    SCOPED_TRACE(std::string(script.label) + " line " + std::to_string(k + 1) + " " +
                 line.lineName);
    Focus(spoken[k]);
    ASSERT_EQ(e.args.size(), 2u);
    EXPECT_EQ(e.args[0], SpeakerOf(line, tick));
    ASSERT_NE(e.speech, nullptr);
    const sim::SpeechCapture& record = *e.speech;
    EXPECT_EQ(record.lineName, line.lineName);
    EXPECT_FALSE(record.extraNameNull);
    EXPECT_EQ(record.extraName, "");
    EXPECT_EQ(record.paramsHash, sim::Joaat(kSpeechParamsName));
    EXPECT_EQ(record.options, (std::array<uint32_t, 4>{0, 1, 1, 1}));
    EXPECT_EQ(record.pads, (std::array<uint32_t, 6>{}));
    EXPECT_GE(record.variation, line.lo);
    EXPECT_LE(record.variation, line.hi);
    // SayLine's first call is the params hash; a draw belongs right before it.
    size_t sayLine = spoken[k] - 1;
    if (!line.random) {
      EXPECT_EQ(record.variation, line.lo);
      continue;
    }
    // A read notes the index of the event after it. If PlayAmbientSpeech is event 120, its hash
    // call is 119 and the draw must carry 119.
    expectedDraws.push_back(sayLine);
    for (const RandomRead& read : RandomReadsBetween(sayLine, sayLine + 1)) {
      EXPECT_EQ(record.variation, RandomIntFromSeed(read.seed, line.lo, line.hi))
          << "the variation is not the draw from " << line.lo << ".." << line.hi;
    }
  }
  // Comparing the whole lists catches a missing, extra or misplaced draw, which the loop above
  // would pass over when it finds no read to check.
  std::vector<size_t> draws;
  for (const RandomRead& read : RandomReadsBetween(from, to)) draws.push_back(read.beforeEvent);
  EXPECT_EQ(draws, expectedDraws) << script.label
                                  << ": one draw right before the SayLine of each drawn step, "
                                     "none for a fixed one";
}

}  // namespace talk
