// The stand-in world's answers and behaviours, driven through the host functions by a script
// of the test's own (raw words, independent of the plugin's entry points).

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/host.h"
#include "raw_natives.h"
#include "sim/joaat.h"
#include "sim_fixture.h"

namespace {

using WorldTest = BareSimTest;
using rawnatives::Call;
using rawnatives::FloatLow;
using rawnatives::True;
using rawnatives::W;
using sim::Vec3;

TEST_F(WorldTest, GetHashKeyHashesTheLowerCasedTextReadThroughThePointer) {
  uint32_t hash = 0;
  RegisterScript(
      [&hash] { hash = static_cast<uint32_t>(Call("GetHashKey", {W("CS_MrSadler")})[0]); });
  RunFrames(1);
  EXPECT_EQ(hash, 0x155E51DBu);
  // The hash is taken from the lower-cased text, but the world remembers the name with the
  // capitals it was passed.
  EXPECT_EQ(World().NameOf(0x155E51DB), "CS_MrSadler");
}

TEST_F(WorldTest, TheTargetIsWrittenThirtyTwoBitsWideThroughThePointer) {
  uint32_t sadie = World().AddPed(sim::Joaat("cs_mrsadler"), Vec3{1, 2, 3});
  // The second slot is a guard directly behind the one passed to the native: a 64-bit write
  // through &slots[0] would spill into it and change its value.
  uint32_t slots[2] = {0xFFFFFFFF, 0xFFFFFFFF};
  bool targeting[2] = {};
  RegisterScript([&] {
    targeting[0] = True(Call("IsPlayerTargetingAnything", {0}));
    scriptWait(0);
    targeting[1] = True(Call("IsPlayerTargetingAnything", {0}));
    Call("GetPlayerTargetEntity", {0, W(&slots[0])});
  });
  RunFrames(1);
  World().SetTarget(sadie);
  RunFrames(1);
  EXPECT_FALSE(targeting[0]);
  EXPECT_TRUE(targeting[1]);
  EXPECT_EQ(slots[0], sadie);
  EXPECT_EQ(slots[1], 0xFFFFFFFFu) << "only 32 bits are written";
}

TEST_F(WorldTest, CoordinatesComeInTheLowHalvesWithNonZeroUpperHalves) {
  uint32_t ped = World().AddPed(1, Vec3{-559.336f, 2708.969f, 320.09f});
  std::vector<uint64_t> words;
  RegisterScript([&] { words = Call("GetEntityCoords", {ped, 1, 1}); });
  RunFrames(1);
  ASSERT_EQ(words.size(), 3u);
  EXPECT_EQ(FloatLow(words[0]), -559.336f);
  EXPECT_EQ(FloatLow(words[1]), 2708.969f);
  EXPECT_EQ(FloatLow(words[2]), 320.09f);
  // Ensures that code which takes the whole 64-bit word for a float's bits, instead of its low
  // half, cannot go unnoticed against this world.
  for (uint64_t word : words) EXPECT_NE(word >> 32, 0u);
}

TEST_F(WorldTest, DistanceIsTheRealThreeDimensionalDistance) {
  float distance = 0;
  RegisterScript([&] {
    // The differences are 3, 4 and 12, so the distance is 13; leaving out the height would give 5.
    distance = FloatLow(Call("GetDistanceBetweenCoords",
                             {W(1.0f), W(2.0f), W(3.0f), W(4.0f), W(6.0f), W(15.0f), 1})[0]);
  });
  RunFrames(1);
  EXPECT_FLOAT_EQ(distance, 13.0f);
}

TEST_F(WorldTest, AGameTextTokenHasANonZeroUpperHalfAndPromptSetTextResolvesIt) {
  uint64_t token = 0;
  uint32_t prompt = 0;
  RegisterScript([&] {
    prompt = static_cast<uint32_t>(Call("PromptRegisterBegin")[0]);
    token = Call("CreateVarString", {10, W("LITERAL_STRING"), W("Chat")})[0];
    Call("PromptSetText", {prompt, token});
  });
  RunFrames(1);
  EXPECT_NE(token >> 32, 0u);
  EXPECT_EQ(World().FindPrompt(prompt)->text, "Chat");
  // The trace shows the text behind the token and not the raw word. 65 is the prompt's handle in
  // decimal.
  EXPECT_NE(Rec().Trace().find("PromptSetText(65, text\"Chat\")"), std::string::npos)
      << Rec().Trace();
}

TEST_F(WorldTest, ATruncatedGameTextIsAFailure) {
  RegisterScript([] {
    uint64_t token = Call("CreateVarString", {10, W("LITERAL_STRING"), W("Chat")})[0];
    // Cuts off the token's upper half, as code that keeps it in a 32-bit variable would.
    Call("PromptSetText", {0x41, token & 0xFFFFFFFFu});
  });
  RunFrames(1);
  // The failure is expected, so it is taken out here: TearDown fails the test for each one still
  // held by the simulation.
  std::vector<std::string> failures = Sim().TakeFailures();
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("PromptSetText"), std::string::npos);
  EXPECT_EQ(Sim().State(), sim::ScriptState::Abandoned);
}

TEST_F(WorldTest, AWalkMovesAtWalkingPaceAndEndsExactlyOnTheTarget) {
  uint32_t ped = World().AddPed(1, Vec3{0, 0, 0});
  RegisterScript([&] {
    Call("TaskMoveToCoord", {ped, W(2.0f), W(0.0f), W(0.0f), W(1.0f), 0xFFFFFFFF, W(1.0f), 0, 0, 0,
                             0, 0, W(40000.0f)});
  });
  RunFrames(10);  // ten frames of 33 ms at 1.4 m/s
  // One frame covers 1.4 * 0.033 = 0.0462 m, so ten frames give 0.462 m.
  EXPECT_NEAR(World().Get(ped).pos.x, 10 * 1.4 * 0.033, 1e-4);
  // The 2 m need 44 frames, and 50 have run by now. 44 full steps would reach 2.03 m, so the exact
  // comparison shows that the last step is cut short at the target.
  RunFrames(40);
  EXPECT_EQ(World().Get(ped).pos.x, 2.0f);
  EXPECT_EQ(World().Get(ped).movement, sim::Movement::None);
}

TEST_F(WorldTest, AHeldBackPedNeverArrives) {
  uint32_t ped = World().AddPed(1, Vec3{0, 0, 0});
  World().SetBlocked(ped, true);
  RegisterScript([&] {
    Call("TaskMoveToCoord", {ped, W(1.0f), W(0.0f), W(0.0f), W(1.0f), 0xFFFFFFFF, W(1.0f), 0, 0, 0,
                             0, 0, W(40000.0f)});
  });
  // At walking pace the 1 m would be covered in 22 frames, so 100 leave no doubt that the ped is
  // being held.
  RunFrames(100);
  EXPECT_EQ(World().Get(ped).pos.x, 0.0f);
}

TEST_F(WorldTest, AWanderStaysAroundItsSpot) {
  uint32_t ped = World().AddPed(1, Vec3{100, 100, 5});
  RegisterScript([&] { Call("TaskWanderStandard", {ped, W(10.0f), 1}); });
  // Without this flag a ped that never takes a step would pass the distance check in every frame.
  bool moved = false;
  for (int i = 0; i < 2000; ++i) {
    RunFrames(1);
    const Vec3& p = World().Get(ped).pos;
    ASSERT_LE(std::hypot(p.x - 100.0f, p.y - 100.0f), 10.01f);
    moved = moved || p.x != 100.0f;
  }
  EXPECT_TRUE(moved);
}

TEST_F(WorldTest, ModelsLoadAfterTheirChosenPollsAndCanBeInvalid) {
  constexpr uint32_t kModel = 0x62F7C1B3;
  // Two polls answer false and the third is the first to answer true. All four polls below happen
  // in one frame, so it is the asking that counts and not the passing of frames.
  World().SetModelLoadPolls(kModel, 2);
  World().SetModelValid(0xDDAE9AEA, false);
  std::vector<bool> loaded;
  bool valid[2] = {};
  RegisterScript([&] {
    valid[0] = True(Call("IsModelValid", {0xDDAE9AEA}));
    valid[1] = True(Call("IsModelValid", {kModel}));
    Call("RequestModel", {kModel, 0});
    for (int i = 0; i < 4; ++i) loaded.push_back(True(Call("HasModelLoaded", {kModel})));
  });
  RunFrames(1);
  EXPECT_FALSE(valid[0]);
  EXPECT_TRUE(valid[1]);
  EXPECT_EQ(loaded, (std::vector<bool>{false, false, true, true}));
}

TEST_F(WorldTest, OutfitsThatNeverLoadStayUnloaded) {
  World().SetOutfitLoadPolls(sim::World::kNever);
  int trues = 0;
  RegisterScript([&] {
    uint64_t request = Call("RequestMetaPedOutfit", {0x155E51DB, 0x6D4F0040})[0];
    // Each true adds 1 to the sum. Only the low half of the request's word is passed back as its
    // handle, and the world counts every poll on the request.
    for (int i = 0; i < 50; ++i)
      trues += True(Call("HasMetaPedOutfitLoaded", {request & 0xFFFFFFFF}));
  });
  RunFrames(1);
  EXPECT_EQ(trues, 0);
  ASSERT_EQ(World().OutfitRequests().size(), 1u);
  EXPECT_EQ(World().OutfitRequests()[0].polls, 50);
}

TEST_F(WorldTest, PropSetsLoadAfterTheirPollsAndAreRecordedByName) {
  uint32_t hash = sim::Joaat("pg_ambient_camp_add_hangmix");
  World().SetPropsetLoadPolls(hash, 3);
  std::vector<bool> loaded;
  RegisterScript([&] {
    // CreatePropset receives only a hash. The text passes through GetHashKey here, and the record
    // made later is expected to carry it as its name.
    Call("GetHashKey", {W("pg_ambient_camp_add_hangmix")});
    Call("RequestPropset", {hash});
    // With three polls chosen, only the fourth answers true, so the prop set is loaded by the time
    // it is created.
    for (int i = 0; i < 4; ++i) loaded.push_back(True(Call("HasPropsetLoaded", {hash})));
    Call("CreatePropset", {hash, W(1.0f), W(2.0f), W(3.0f), 0, W(60.0f), W(1200.0f), 0, 1});
    Call("ReleasePropset", {hash});
  });
  RunFrames(1);
  EXPECT_EQ(loaded, (std::vector<bool>{false, false, false, true}));
  ASSERT_EQ(World().PropsetsCreated().size(), 1u);
  EXPECT_EQ(World().PropsetsCreated()[0].name, "pg_ambient_camp_add_hangmix");
  EXPECT_TRUE(World().PropsetReleased(hash));
}

TEST_F(WorldTest, AFailedRegistrationGivesAHandleThatIsNeverValid) {
  World().FailNextPromptRegistrations(1);
  // Both start as the opposite of what is expected, so a script that never ran could not pass.
  bool valid[2] = {true, false};
  RegisterScript([&] {
    uint64_t failed = Call("PromptRegisterBegin")[0] & 0xFFFFFFFF;
    uint64_t good = Call("PromptRegisterBegin")[0] & 0xFFFFFFFF;
    valid[0] = True(Call("PromptIsValid", {failed}));
    valid[1] = True(Call("PromptIsValid", {good}));
  });
  RunFrames(1);
  EXPECT_FALSE(valid[0]);
  EXPECT_TRUE(valid[1]);
}

TEST_F(WorldTest, ACompletedHoldIsReportedOnceThenConsumed) {
  uint32_t prompt = World().AddPrompt("Chat");
  std::vector<bool> seen;
  RegisterScript([&] {
    for (;;) {
      seen.push_back(True(Call("PromptHasHoldModeCompleted", {prompt})));
      scriptWait(0);
    }
  });
  RunFrames(1);
  // The hold is completed between two frames. The next frame reads true once and the two after it
  // read false again, although nothing has reset the prompt.
  ASSERT_TRUE(World().CompleteHold("Chat"));
  RunFrames(3);
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false}));
  World().InvalidatePrompt(prompt);
  // An invalidated prompt can no longer be completed, even when it is named by its handle.
  EXPECT_FALSE(World().CompleteHold(prompt));
}

TEST_F(WorldTest, SpeechIsCopiedAsReceivedAndPlaysForTheChosenFrames) {
  uint32_t ped = World().AddPed(1, Vec3{});
  alignas(8) static uint64_t record[8];
  static const char kLine[] = "GREET_MED";
  static const char kEmpty[] = "";
  // The record is eight 64-bit words, 64 bytes in all: word 0 points to the line's name and word 2
  // is the variation. Words 4 to 7 come back as the four options {0, 1, 1, 1}.
  record[0] = W(kLine);
  record[1] = W(kEmpty);
  record[2] = 4;
  record[3] = sim::Joaat("SPEECH_PARAMS_BEAT_SPOKEN_CLEAR");
  record[4] = 0;
  record[5] = record[6] = record[7] = 1;
  std::vector<bool> playing;
  RegisterScript([&] {
    Call("PlayAmbientSpeech", {ped, W(record)});
    for (;;) {
      playing.push_back(True(Call("IsAnySpeechPlaying", {ped})));
      scriptWait(0);
    }
  });
  RunFrames(5);
  // The frame in which the line starts counts as the first of the three it plays for.
  EXPECT_EQ(playing, (std::vector<bool>{true, true, true, false, false}));
  ASSERT_EQ(World().SpokenLines().size(), 1u);
  const sim::SpokenLine& line = World().SpokenLines()[0];
  EXPECT_EQ(line.lineName, "GREET_MED");
  EXPECT_EQ(line.variation, 4);
  // Compares the whole record, pointers included, so any word that was changed or dropped on the
  // way would show.
  EXPECT_EQ(0, std::memcmp(line.raw.data(), record, 64));
  const sim::Event& e = Rec()[Rec().Next("PlayAmbientSpeech", 0)];
  ASSERT_TRUE(e.speech != nullptr);
  EXPECT_EQ(e.speech->options, (std::array<uint32_t, 4>{0, 1, 1, 1}));
}

TEST_F(WorldTest, ALineSetToZeroFramesIsNeverPlaying) {
  uint32_t ped = World().AddPed(1, Vec3{});
  World().SetSpeechFramesFor("GREET_MED", 0);
  static uint64_t record[8];
  record[0] = W("GREET_MED");
  // Starts as true so that the false below must come from the script's own question, asked in the
  // same frame as the speech call.
  bool playing = true;
  RegisterScript([&] {
    Call("PlayAmbientSpeech", {ped, W(record)});
    playing = True(Call("IsAnySpeechPlaying", {ped}));
  });
  RunFrames(1);
  EXPECT_FALSE(playing);
}

TEST_F(WorldTest, AnOverrideAnswersInsteadOfTheWorld) {
  World().SetOverride("GetDistanceBetweenCoords", [](sim::NativeCall& call) {
    // Runs the normal answer first and then replaces it: the points are 50 m apart, yet the script
    // reads 1.
    call.RunDefault();
    call.ReturnFloat(1.0f);
  });
  float distance = 0;
  RegisterScript([&] {
    distance = FloatLow(Call("GetDistanceBetweenCoords",
                             {W(0.0f), W(0.0f), W(0.0f), W(50.0f), W(0.0f), W(0.0f), 1})[0]);
  });
  RunFrames(1);
  EXPECT_EQ(distance, 1.0f);
}

TEST_F(WorldTest, DeathDyingAndVanishingAreWhatTheNativesReport) {
  uint32_t a = World().AddPed(1, Vec3{});
  uint32_t b = World().AddPed(1, Vec3{});
  uint32_t c = World().AddPed(1, Vec3{});
  World().Kill(a);
  World().SetDying(b, true);
  World().Vanish(c);
  bool dead[3], dying[3], exists[3];
  RegisterScript([&] {
    uint32_t peds[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
      dead[i] = True(Call("IsEntityDead", {peds[i]}));
      dying[i] = True(Call("IsPedDeadOrDying", {peds[i], 1}));
      exists[i] = True(Call("DoesEntityExist", {peds[i]}));
    }
  });
  size_t before = World().EntityCount();
  RunFrames(1);
  // A dead ped also counts as dying and still exists; a dying one is not yet dead. Only the
  // vanished ped stops existing.
  EXPECT_TRUE(dead[0] && dying[0] && exists[0]);
  EXPECT_TRUE(!dead[1] && dying[1] && exists[1]);
  EXPECT_FALSE(exists[2]);
  EXPECT_EQ(World().EntityCount(), before);
}

}  // namespace
