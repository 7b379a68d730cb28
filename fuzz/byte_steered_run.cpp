#include "byte_steered_run.h"

#include "byte_choices.h"
#include "hardening/scene_invariants.h"
#include "sim/hostile_world.h"
#include "sim/linux_plugin.h"
#include "sim/simulation.h"

namespace {

// Frame 0 at an ordinary reading, 20 s before the low 32 bits of the clock roll over, and after
// several roll-overs: the first byte picks one.
constexpr uint64_t kStartClocks[] = {1000000, (1ull << 32) - 20000, (5ull << 32) + 123456};
// The clock's step per frame, picked by the second byte: a smooth game, and hitching ones whose
// long frames carry the routines' timers through many more of their steps in the same frames.
constexpr uint32_t kFrameSteps[] = {33, 250, 1000, 4000};
// Once the input is used up the honest game plays on this long (about 20 s of game time): the
// camp stands about 190 frames after a clean start, and its routines and prompts then run a
// while, so a state the adversary left bent has time to show.
constexpr uint64_t kFramesAfterInput = 600;
// An upper bound whatever the input's length, so one execution stays short.
constexpr uint64_t kMaxFrames = 6000;

}  // namespace

std::string RunAgainstBytes(const uint8_t* data, size_t size,
                            const sim::Recorder::Observer& watch) {
  ByteChoices choices(data, size);
  hardening::SceneInvariants invariants;

  sim::SimOptions options;
  options.startMs = kStartClocks[choices.Below(sizeof kStartClocks / sizeof kStartClocks[0])];
  options.frameStepMs = kFrameSteps[choices.Below(sizeof kFrameSteps / sizeof kFrameSteps[0])];
  options.keepEvents = false;
  options.maxCallsWithoutYield = hardening::kMaxCallsWithoutYield;
  options.observer = [&invariants, &watch](const sim::Event& e) {
    invariants.Observe(e);
    if (watch) watch(e);
  };
  sim::Simulation simulation(options);
  sim::FreshLoad(simulation);
  sim::HostileWorld adversary(simulation, choices);

  std::string fault;
  uint64_t framesAfterInput = 0;
  for (uint64_t frame = 0; frame < kMaxFrames && framesAfterInput < kFramesAfterInput; ++frame) {
    if (choices.Exhausted()) ++framesAfterInput;
    adversary.RunFrame();
    if (!simulation.Failures().empty()) {
      fault = "stand-in failure: " + simulation.Failures().front();
      break;
    }
    invariants.AfterFrame(simulation.GetWorld());
    if (!invariants.Violation().empty()) {
      fault = "invariant broken: " + invariants.Violation();
      break;
    }
  }
  if (fault.empty() && simulation.State() != sim::ScriptState::Running) {
    fault = "script not running: it finished or was abandoned";
  }
  sim::Detach(simulation);
  return fault;
}
