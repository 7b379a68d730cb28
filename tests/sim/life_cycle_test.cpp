// The game's life cycle in the stand-in: a save being loaded, the player's death and respawn,
// a reload of the plugin, and the loader telling the plugin where its file is.

#include <cstdint>
#include <string>
#include <vector>

#include "camp_state.h"
#include "game/host.h"
#include "raw_natives.h"
#include "sim/joaat.h"
#include "sim_fixture.h"

extern "C" uint64_t GetTickCount64();

namespace {

using rawnatives::Call;
using rawnatives::Low;
using rawnatives::True;
using rawnatives::W;
using sim::Vec3;

constexpr uint32_t kModel = sim::Joaat("cs_mrsadler");
constexpr uint32_t kLayer = 0xEBD216BD;

// What a script makes: one ped, one object, one prop set, one prompt and a map layer.
struct Made {
  // Handles, 0 until made. The prop set and the map layer have none here; the test checks them
  // through the world instead.
  uint32_t ped = 0, object = 0, prompt = 0;
};

// Requests the model and the prop set before creating from them. Nothing here waits, so the whole
// set is made within one script frame.
Made MakeOneOfEach() {
  Made made;
  Call("RequestModel", {kModel, 0});
  Call("HasModelLoaded", {kModel});
  made.ped = Low(Call("CreatePed", {kModel, W(1.0f), W(2.0f), W(3.0f), W(0.0f), 0, 0, 0, 0}));
  made.object = Low(Call("CreateObject", {0x4D49B02E, W(1.0f), W(2.0f), W(3.0f), 0, 0, 0, 0, 0}));
  uint32_t propset = sim::Joaat("pg_ambient_camp_add_hangmix");
  Call("RequestPropset", {propset});
  Call("HasPropsetLoaded", {propset});
  Call("CreatePropset", {propset, W(1.0f), W(2.0f), W(3.0f), 0, W(0.0f), W(0.0f), 0, 0});
  made.prompt = Low(Call("PromptRegisterBegin"));
  Call("RequestImap", {kLayer});
  return made;
}

using LifeCycleTest = BareSimTest;

TEST_F(LifeCycleTest, ALoadedSaveHoldsNothingScriptsMadeAndThePlayerIsANewPed) {
  Made made;
  uint32_t playerBefore = World().PlayerPed();
  struct Seen {
    bool ped, object, prompt, modelLoaded, playerExists;
    uint32_t player;
  } seen{};
  int starts = 0;
  RegisterScript([&] {
    // The first start makes the things and then idles for good; only a second start, after the
    // load, gets past this block to the readings. The handles live in the test's own variable, so
    // they outlast the dropped stack.
    if (++starts == 1) {
      made = MakeOneOfEach();
      for (;;) scriptWait(0);
    }
    seen.ped = True(Call("DoesEntityExist", {made.ped}));
    seen.object = True(Call("DoesEntityExist", {made.object}));
    seen.prompt = True(Call("PromptIsValid", {made.prompt}));
    seen.modelLoaded = True(Call("HasModelLoaded", {kModel}));
    seen.player = Low(Call("PlayerPedId"));
    seen.playerExists = True(Call("DoesEntityExist", {seen.player}));
  });
  RunFrames(2);
  ASSERT_TRUE(World().LayerActive(kLayer));
  // With no loading frames, the very next frame starts the script again.
  Sim().LoadSave(0);
  RunFrames(1);

  EXPECT_EQ(starts, 2);
  EXPECT_FALSE(seen.ped);
  EXPECT_FALSE(seen.object);
  EXPECT_FALSE(seen.prompt);
  EXPECT_FALSE(seen.modelLoaded) << "a model must be requested again after a load";
  EXPECT_NE(seen.player, playerBefore);
  EXPECT_EQ(seen.player, World().PlayerPed());
  EXPECT_TRUE(seen.playerExists);
  // The world keeps the record of a ped that is gone, so the old handle is still found and only
  // its exists flag has changed.
  EXPECT_FALSE(World().Find(playerBefore)->exists);
  EXPECT_EQ(World().EntityCount(), 1u) << "only the player is left";
  ASSERT_EQ(World().PropsetsCreated().size(), 1u);
  EXPECT_TRUE(World().PropsetsCreated()[0].removed);
  EXPECT_FALSE(World().LayerActive(kLayer));
  EXPECT_EQ(World().ValidPromptCount(), 0u);
  EXPECT_EQ(World().SavesLoaded(), 1);
}

// The script's stack is dropped where it stood; during the loading screen no script frame
// runs though the clock moves on; then the entry function runs again from its start on a new
// context, with whatever the library holds (here the test's own variables) kept.
TEST_F(LifeCycleTest, ALoadShowsALoadingScreenThenStartsTheScriptAgain) {
  std::vector<uint64_t> entries;
  int afterWait = 0;
  RegisterScript([&] {
    // Stands outside the loop, so it adds one time per start of the script, not per frame.
    entries.push_back(GetTickCount64());
    for (;;) {
      scriptWait(0);
      ++afterWait;
    }
  });
  RunFrames(3);
  // The first of the three frames stops at the wait before counting, so only the second and third
  // add one.
  ASSERT_EQ(afterWait, 2);
  size_t eventsBefore = Rec().Size();
  uint64_t loadedAt = Sim().NowMs();
  Sim().LoadSave(10);

  for (int frame = 0; frame < 10; ++frame) {
    EXPECT_TRUE(Sim().Loading()) << frame;
    RunFrames(1);
  }
  EXPECT_EQ(Rec().Size(), eventsBefore) << "a script frame ran during the loading screen";
  EXPECT_EQ(afterWait, 2);
  EXPECT_FALSE(Sim().Loading());
  RunFrames(1);
  // The second entry comes after ten loading frames of 33 ms, 330 ms past the load.
  EXPECT_EQ(entries, (std::vector<uint64_t>{1000000, loadedAt + 10 * 33}));
  EXPECT_EQ(afterWait, 2) << "the old context ran on";
  EXPECT_EQ(Sim().ScriptStarts(), 2u);
  EXPECT_EQ(Sim().State(), sim::ScriptState::Running);
}

TEST_F(LifeCycleTest, TheDeadPlayerAimsAtNothingAndRespawnsAsANewPed) {
  uint32_t sadie = World().AddPed(kModel, Vec3{1, 2, 3});
  World().SetTarget(sadie);
  uint32_t first = World().PlayerPed();
  struct Frame {
    uint32_t player;
    bool playerDead, targeting;
  };
  std::vector<Frame> frames;
  RegisterScript([&] {
    for (;;) {
      uint32_t player = Low(Call("PlayerPedId"));
      frames.push_back(Frame{player, True(Call("IsEntityDead", {player})),
                             True(Call("IsPlayerTargetingAnything", {0}))});
      scriptWait(0);
    }
  });
  RunFrames(1);
  World().KillPlayer(100);  // the respawn comes after 4 frames of 33 ms
  // Aiming again while the player is dead must have no effect: frames 1 to 4 still read false, and
  // the new ped in frame 5 does not inherit the target.
  World().SetTarget(sadie);
  RunFrames(5);
  uint32_t second = World().PlayerPed();
  World().SetTarget(sadie);
  RunFrames(1);

  // Stops the test on another count, since the loop below indexes the seven expected entries by
  // the frames seen.
  ASSERT_EQ(frames.size(), 7u);
  EXPECT_NE(second, first);
  const Frame expected[] = {{first, false, true}, {first, true, false}, {first, true, false},
                            {first, true, false}, {first, true, false}, {second, false, false},
                            {second, false, true}};
  for (size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].player, expected[i].player) << "frame " << i;
    EXPECT_EQ(frames[i].playerDead, expected[i].playerDead) << "frame " << i;
    EXPECT_EQ(frames[i].targeting, expected[i].targeting) << "frame " << i;
  }
  EXPECT_FALSE(World().Find(first)->exists) << "the body of the dead player stays behind";
}

// A held control completes the prompts registered on it once it has been held for their hold
// time, counted between frames of 33 ms: 700 ms complete after 22 frames and are read in the
// 23rd; then the player lets go.
TEST_F(LifeCycleTest, AHeldControlCompletesOnlyPromptsOnItAfterTheirHoldTime) {
  constexpr uint32_t kControl = sim::Joaat("INPUT_CONTEXT_A");
  struct Case {
    const char* what;
    uint32_t held;
    uint32_t forMs;
    int32_t holdMs;
    bool enabled;
    int completedInFrame;    // -1: never
    int disabledFrames = 0;  // the script disables the game's prompts in its first frames
  };
  // 21 frames are 693 ms and 22 are 726, so 700 ms need 22; 1500 ms need 46 (1518 ms) and are read
  // in frame 47. The 1000 ms holds would be long enough, so there it is the control or the
  // disabled prompt that prevents completion.
  const Case cases[] = {
      {"held until complete", kControl, 10000, 700, true, 23},
      {"a longer hold time", kControl, 10000, 1500, true, 47},
      {"another control", sim::Joaat("INPUT_CONTEXT_Y"), 1000, 700, true, -1},
      {"let go too early", kControl, 693, 700, true, -1},
      {"a disabled prompt", kControl, 1000, 700, false, -1},
      // Frames 1 to 9 show no prompt: the 700 ms count from frame 10.
      {"every prompt disabled in frames 1 to 9", kControl, 10000, 700, true, 32, 10},
      {"every prompt disabled while the player holds", kControl, 900, 700, true, -1, 10},
  };
  for (const Case& c : cases) {
    sim::PromptState& prompt = *World().FindPrompt(World().AddPrompt(c.what));
    prompt.control = kControl;
    prompt.holdMs = c.holdMs;
    prompt.enabled = c.enabled;
    uint32_t handle = prompt.handle;
    std::vector<int> completedIn;
    int frame = 0;
    RegisterScript([&] {
      for (;; ++frame) {
        if (True(Call("PromptHasHoldModeCompleted", {handle}))) completedIn.push_back(frame);
        if (frame < c.disabledFrames) Call("PromptDisablePromptsThisFrame", {});
        scriptWait(0);
      }
    });
    // Starts the script and leaves it waiting in frame 0, so the first frame with the control held
    // is number 1.
    RunFrames(1);
    frame = 0;
    World().HoldControl(c.held, c.forMs);
    RunFrames(60);
    std::vector<int> expected;
    if (c.completedInFrame >= 0) expected.push_back(c.completedInFrame);
    // Comparing whole lists also fails a prompt that reports its completion in more than one
    // frame.
    EXPECT_EQ(completedIn, expected) << c.what;
    // The 60 frames cover 1980 ms, so a hold of 10000 ms can have ended only because the prompt
    // completed.
    EXPECT_EQ(World().HeldControl(), 0u) << c.what << ": the player never let go";
    // Takes the prompt away before the next case registers its own on the same control.
    World().InvalidatePrompt(handle);
  }
}

TEST_F(LifeCycleTest, WithDeadSpeakersSilentTheDeadAndTheGoneSayNothing) {
  struct Case {
    const char* what;
    bool silent;
    // What befalls the speaker before the script runs; null leaves the ped alive.
    void (sim::World::*fate)(uint32_t);
    bool heard;
  };
  const Case cases[] = {
      {"alive", true, nullptr, true},
      {"dead", true, &sim::World::Kill, false},
      {"gone", true, &sim::World::Vanish, false},
      {"dead, in the world of the plugin's call-level tests", false, &sim::World::Kill, true},
  };
  // The speech native gets a pointer to this record, whose first word points to the line's name.
  // Being static, the other words start at zero.
  alignas(8) static uint64_t record[8];
  record[0] = W("GREET_MED");
  for (const Case& c : cases) {
    World().SetDeadSpeakersSilent(c.silent);
    uint32_t ped = World().AddPed(kModel, Vec3{});
    if (c.fate != nullptr) (World().*c.fate)(ped);
    bool playing = false;
    RegisterScript([&] {
      Call("PlayAmbientSpeech", {ped, W(record)});
      // Asked in the same frame as the line is spoken, so a line that is heard must count as
      // playing at once.
      playing = True(Call("IsAnySpeechPlaying", {ped}));
    });
    RunFrames(1);
    EXPECT_EQ(playing, c.heard) << c.what;
    // An unheard line is recorded as well, with heard false, so the list must have an entry even
    // for the dead and the gone.
    ASSERT_FALSE(World().SpokenLines().empty());
    EXPECT_EQ(World().SpokenLines().back().speaker, ped) << c.what;
    EXPECT_EQ(World().SpokenLines().back().heard, c.heard) << c.what;
  }
}

// The plugin itself through the host's events: the library's statics across a load and a
// reload.
using PluginLifeTest = SimTest;

TEST_F(PluginLifeTest, ALoadKeepsTheLibrarysStateAndAReloadZeroesItKeepingTheWorld) {
  ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 2000));
  uint32_t sadie = CampCharacter(camp::kSadie);
  Sim().LoadSave(30);
  // Thirty loading frames, then one in which the script starts for the second time.
  RunFrames(31);
  EXPECT_EQ(Sim().ScriptStarts(), 2u);
  EXPECT_EQ(CampCharacter(camp::kSadie), sadie) << "a load keeps the library loaded";

  size_t entities = World().EntityCount();
  size_t before = Rec().Size();
  sim::ReloadPlugin(Sim());
  // The reload must log exactly two events, the old script's removal first and then the new
  // registration; the assertion guards the two indexed reads.
  ASSERT_EQ(Rec().Size(), before + 2);
  EXPECT_EQ(Rec()[before].kind, sim::EventKind::Unregister);
  EXPECT_EQ(Rec()[before + 1].kind, sim::EventKind::Register);
  EXPECT_EQ(CampCharacter(camp::kSadie), 0u) << "a reloaded library starts from zero";
  EXPECT_EQ(Camp().setupDone, 0u);
  EXPECT_EQ(World().EntityCount(), entities) << "a reload keeps the world";
  // The reload only registers the script. Its third start, after the first run and the load, takes
  // the next frame.
  EXPECT_EQ(Sim().State(), sim::ScriptState::Registered);
  RunFrames(1);
  EXPECT_EQ(Sim().ScriptStarts(), 3u);
}

class ModulePathTest : public BareSimTest {
 protected:
  // The path holds spaces and non-ASCII letters, and the test expects it back unchanged.
  sim::SimOptions Options() const override {
    sim::SimOptions options;
    options.pluginPath = "/games/Red Camp Ünïcödé Folder/CampScene.asi";
    return options;
  }
};

TEST_F(ModulePathTest, TheLoaderNamesThePluginsFileForItsModuleOnly) {
  const char* path = StandInModulePath(reinterpret_cast<void*>(sim::kFakeModule));
  ASSERT_NE(path, nullptr);
  EXPECT_STREQ(path, "/games/Red Camp Ünïcödé Folder/CampScene.asi");
  // An address 0x1000 past the plugin's module counts as another module and gets no path.
  EXPECT_EQ(StandInModulePath(reinterpret_cast<void*>(sim::kFakeModule + 0x1000)), nullptr);
}

// The same module address as above, but this fixture sets no plugin path, so the answer is null.
TEST_F(LifeCycleTest, ARunWithoutAPluginFileNamesNone) {
  EXPECT_EQ(StandInModulePath(reinterpret_cast<void*>(sim::kFakeModule)), nullptr);
}

}  // namespace
