#pragma once

// What must hold whatever the game answers, watched while a run goes on: every routine's step
// moving only on to the next state of its cycle (checked on each event, inside the tick, so a
// breach is seen where it happens), no prompt registered while an earlier one of the same label
// is still valid, a bounded number of entities, and none created once the camp stands. The
// hostile-world runs and the fuzzer share it. The first breach is kept; later ones add nothing a
// reader needs.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/event.h"
#include "sim/world.h"

namespace hardening {

// The longest stretch the plugin can make without a wait is one interaction stage in which
// all seven prompts are created and play their conversations with lines that end at once:
// about 7 * (14 + 17 * 15) calls. Anything far beyond is a loop that forgot to yield.
constexpr uint64_t kMaxCallsWithoutYield = 5000;
// The player, the adversary's three bystanders, the four characters and five objects of a
// successful set-up, and the leftovers of the set-up attempts the adversary spoiled.
constexpr size_t kMaxEntities = 64;

// Sadie's, the dog's, the wolf's and the horse's.
constexpr size_t kRoutineCount = 4;
struct StepCycle;

class SceneInvariants {
 public:
  // On every event of the run (from the simulation's observer).
  void Observe(const sim::Event& event);
  // After every frame.
  void AfterFrame(const sim::World& world);

  // Empty while everything held; else the first breach and the frame it was seen in.
  const std::string& Violation() const { return violation_; }

 private:
  void Breach(const std::string& what);
  void CheckOneValidPromptPerLabel(const std::string& label, uint32_t handle);
  void CheckStepMove(const StepCycle& cycle, int32_t& seen);

  std::string violation_;
  int32_t steps_[kRoutineCount] = {};  // as last seen; a fresh load starts every routine at 0
  std::map<std::string, std::vector<uint32_t>> labelled_;  // still-valid handles per label
  bool spawned_ = false;
  size_t pedsAtSetup_ = 0;
  size_t objectsAtSetup_ = 0;
};

}  // namespace hardening
