#pragma once

// A game that answers adversarially but always within the types of its natives: handles that
// are 0, stale or huge; existence and death that flip between two calls; models, outfits and
// prop sets that load late or not for a long while; distances and positions that are NaN,
// infinite or negative; prompts that turn invalid between two calls; speech that runs on for
// hundreds of frames; a target that changes every frame; a clock that leaps and rolls over.
// Every decision is drawn from a source of choices: one seed makes a run repeatable, a fuzzer's
// bytes steer it. It sits on the world's answer overrides: the world keeps its bookkeeping, the
// adversary changes the answers.

#include <cstdint>
#include <memory>
#include <vector>

#include "sim/hostile_choices.h"
#include "sim/simulation.h"

namespace sim {

// What the adversary did, so a test can show that a run really went through the hard cases.
struct HostileTally {
  uint64_t flippedAnswers = 0;  // existence, death, targeting
  uint64_t oddNumbers = 0;      // NaN, infinite, negative or huge positions and distances
  uint64_t oddHandles = 0;      // 0, stale or huge handles handed out
  uint64_t lateLoads = 0;       // load polls answered false
  uint64_t promptsInvalidated = 0;
  uint64_t holdsCompleted = 0;
  uint64_t longSpeeches = 0;
  uint64_t clockLeaps = 0;
};

class HostileWorld {
 public:
  // Installs the overrides on the simulation's world. The simulation must outlive this.
  HostileWorld(Simulation& simulation, uint64_t seed);
  // The same with the decisions taken from choices, which must outlive this.
  HostileWorld(Simulation& simulation, HostileChoices& choices);
  HostileWorld(const HostileWorld&) = delete;
  HostileWorld& operator=(const HostileWorld&) = delete;

  // Between frames: a new target, now and then a leap of the clock or a loading drought.
  void BeforeFrame();
  // BeforeFrame, then one frame of the simulation.
  void RunFrame();

  const HostileTally& Tally() const { return tally_; }

 private:
  HostileWorld(Simulation& simulation, std::unique_ptr<HostileChoices> own);
  void Install();
  void InstallEntityAnswers();
  void InstallLoadAnswers();
  void InstallSpawnAnswers();
  void InstallPromptAnswers();
  void InstallSpeechAnswers();
  void InstallPlayerAnswers();

  // The world's answer, turned round with that probability.
  World::Handler Flipping(uint32_t perMille);

  uint64_t Next() { return choices_.Next(); }
  bool Chance(uint32_t perMille) { return choices_.Chance(perMille); }
  uint32_t Below(uint32_t bound) { return choices_.Below(bound); }
  uint32_t OddHandle();  // 0, huge or one the game handed out before
  float OddNumber();     // NaN, infinities, negatives, huge, tiny, 1.0 and its neighbour
  bool InDrought() const;

  Simulation& sim_;
  World& world_;
  std::unique_ptr<HostileChoices> ownChoices_;  // the seeded source, when built from a seed
  HostileChoices& choices_;
  uint64_t droughtUntilFrame_ = 0;
  std::vector<uint32_t> handedOut_;  // handles the game issued, for stale answers
  HostileTally tally_;
};

}  // namespace sim
