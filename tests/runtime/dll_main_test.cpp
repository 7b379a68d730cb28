// The library entry point: attach registers the script with the module handle, detach
// unregisters it once, every other notification does nothing; the result is always TRUE.

#include "script/dll_main.h"

#include "sim_fixture.h"

namespace {

using DllMainTest = BareSimTest;

// Reason 1 is Windows' DLL_PROCESS_ATTACH. The single recorded event shows that attaching
// registers the script and does nothing else.
TEST_F(DllMainTest, ProcessAttachRegistersTheScriptWithTheModuleHandle) {
  EXPECT_EQ(sim::CallDllMain(1), 1);
  ASSERT_EQ(Rec().Size(), 1u);
  EXPECT_EQ(Rec()[0].kind, sim::EventKind::Register);
  EXPECT_EQ(Rec()[0].module, sim::kFakeModule);
  EXPECT_EQ(Sim().RegisteredModule(), sim::kFakeModule);
  EXPECT_EQ(Sim().State(), sim::ScriptState::Registered);
}

TEST_F(DllMainTest, TheHostStartsTheScriptOnTheNextFrameNotDuringAttach) {
  sim::CallDllMain(1);
  // Attach leaves the script registered but not yet run; its first native calls need a frame.
  EXPECT_EQ(Rec().NativeCallsSeen(), 0u);
  RunFrames(1);
  EXPECT_EQ(Sim().State(), sim::ScriptState::Running);
  EXPECT_GT(Rec().NativeCallsSeen(), 0u);
}

TEST_F(DllMainTest, ProcessDetachUnregistersExactlyOnceWithTheModuleHandle) {
  sim::CallDllMain(1);
  RunFrames(2);
  // The size before the detach is the index its first event will get: after 12 events, the
  // unregister must be at index 12 and the size become 13.
  size_t before = Rec().Size();
  EXPECT_EQ(sim::CallDllMain(0), 1);
  std::vector<size_t> unregisters = Rec().OfKind(sim::EventKind::Unregister);
  ASSERT_EQ(unregisters.size(), 1u);
  EXPECT_EQ(unregisters[0], before) << "the unregister is the only event of the detach";
  EXPECT_EQ(Rec().Size(), before + 1);
  EXPECT_EQ(Rec()[before].module, sim::kFakeModule);
  EXPECT_EQ(Sim().State(), sim::ScriptState::None);
}

TEST_F(DllMainTest, DetachPassesOnTheHandleOfItsOwnNotification) {
  // Differs from kFakeModule, so a detach that always passed that handle would fail here.
  constexpr uint64_t kOther = 0x00000000DEAD0000ull;
  sim::CallDllMain(1, kOther);
  sim::CallDllMain(0, kOther);
  std::vector<size_t> unregisters = Rec().OfKind(sim::EventKind::Unregister);
  ASSERT_EQ(unregisters.size(), 1u);
  EXPECT_EQ(Rec()[unregisters[0]].module, kOther);
}

TEST_F(DllMainTest, ThreadNotificationsAndOtherReasonsMakeNoHostCall) {
  // 2 and 3 are the thread attach and detach notifications; the rest are values Windows does not
  // define, up to the largest 32-bit one.
  for (unsigned long reason : {2ul, 3ul, 4ul, 0x7FFFFFFFul, 0xFFFFFFFFul}) {
    EXPECT_EQ(sim::CallDllMain(reason), 1) << "reason " << reason;
  }
  EXPECT_EQ(Rec().Size(), 0u);
  sim::CallDllMain(1);
  RunFrames(1);
  // Repeated with the script running, when a wrongly handled thread notification could register it
  // twice or stop it.
  size_t before = Rec().Size();
  for (unsigned long reason : {2ul, 3ul}) EXPECT_EQ(sim::CallDllMain(reason), 1);
  EXPECT_EQ(Rec().Size(), before);
  EXPECT_EQ(Sim().State(), sim::ScriptState::Running);
}

}  // namespace
