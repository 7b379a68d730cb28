#pragma once

// A game that answers adversarially but always within the types of its natives: handles that
// are 0, stale or huge; existence and death that flip between two calls; models, outfits and
// prop sets that load late or not for a long while; distances and positions that are NaN,
// infinite or negative; prompts that turn invalid between two calls; speech that runs on for
// hundreds of frames; a target that changes every frame; a clock that leaps and rolls over.
// Every decision is drawn from a source of choices: one seed makes a run repeatable, a fuzzer's
// bytes steer it. It sits on the world's answer overrides: the world keeps its bookkeeping, the
// adversary changes the answers.
//
// It also plays the game's life cycle at the plugin: the script restarted, a save loaded (now
// and then into a world that hands the old handle numbers out again), the plugin reloaded, the
// player or Sadie dying, Sadie vanishing, the ped or object pool full for a few creations or for
// good, and the settings file rewritten before a start of the script (RebuildWhenGone on or
// off, now and then the camp turned off). And it changes the surroundings: the clock jumps, the
// weather turns, the player rides in and out of range and teleports; the hour, the minute, the
// language and the weather the game answers are now and then ones no game has.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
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
  // The life cycle.
  uint64_t scriptRestarts = 0;
  uint64_t savesLoaded = 0;
  uint64_t savesWithHandlesReused = 0;
  uint64_t pluginReloads = 0;
  uint64_t playerDeaths = 0;
  uint64_t sadieDeaths = 0;  // killed or vanished
  uint64_t poolsFilled = 0;
  uint64_t settingsWritten = 0;
  uint64_t rebuildWhenGoneWritten = 0;  // of those, with RebuildWhenGone on
  // The surroundings.
  uint64_t clockJumps = 0;
  uint64_t weatherChanges = 0;
  uint64_t playerRides = 0;
  uint64_t playerTeleports = 0;
  uint64_t oddSurroundings = 0;  // hours, minutes, languages and weathers no game has
};

// The events of the game's life the adversary plays, each chosen by number (a fuzzer's byte).
enum class LifeEvent : uint8_t {
  kScriptRestart,
  kSaveLoaded,
  kPluginReload,
  kPlayerDies,
  kSadieDies,
  kSadieVanishes,
  kPedPoolFull,
  kObjectPoolFull,
  kPoolsEmptied,
  kClockJumps,       // the player sleeps, or a save from another hour is loaded
  kWeatherChanges,   // to a type of the game's, halfway to another, or to a hash of none
  kPlayerRides,      // towards a point near the camp or far out, slow or fast
  kPlayerTeleports,  // beside the camp, at its edge or far away
};
constexpr uint32_t kLifeEventCount = 13;

// What the adversary needs to play the life cycle; without a part, the events needing it are
// skipped.
struct HostileLife {
  // The host's reload of the plugin in the running game (the library is portable; how the
  // plugin is loaded is the platform's).
  std::function<void()> reloadPlugin;
  // The plugin's settings file, which the adversary rewrites now and then before a start of the
  // script; empty: it writes none.
  std::string settingsPath;
  // True: BeforeFrame itself plays an event now and then (about one frame in a thousand).
  // False: only Live() does, as the fuzzer's schedule chooses.
  bool eventsEveryFrame = false;
};

class HostileWorld {
 public:
  // Installs the overrides on the simulation's world. The simulation must outlive this.
  HostileWorld(Simulation& simulation, uint64_t seed, HostileLife life = {});
  // The same with the decisions taken from choices, which must outlive this.
  HostileWorld(Simulation& simulation, HostileChoices& choices, HostileLife life = {});
  HostileWorld(const HostileWorld&) = delete;
  HostileWorld& operator=(const HostileWorld&) = delete;

  // Between frames: a new target, now and then a leap of the clock or a loading drought.
  void BeforeFrame();
  // BeforeFrame, then one frame of the simulation.
  void RunFrame();

  // One event of the game's life, between frames; its details are drawn from the choices.
  void Live(LifeEvent event);

  const HostileTally& Tally() const { return tally_; }

  // Entities the adversary's answers took away from the plugin: made by the game while it was
  // told another handle, or said to be gone, dead or of another model while they stood alive.
  // A plugin that replaced one did what it was told; one it still holds is its own all the same.
  bool Denied(uint32_t entity) const { return denied_.count(entity) != 0; }
  // Prompts the game registered while the plugin was told another handle: nobody's.
  bool Hidden(uint32_t prompt) const { return hiddenPrompts_.count(prompt) != 0; }

 private:
  HostileWorld(Simulation& simulation, std::unique_ptr<HostileChoices> own, HostileLife life);
  void Install();
  void InstallEntityAnswers();
  void InstallLoadAnswers();
  void InstallSpawnAnswers();
  void InstallPromptAnswers();
  void InstallSpeechAnswers();
  void InstallPlayerAnswers();
  void InstallSurroundingAnswers();
  // The clock, the weather or the player's place, as one of the surroundings' life events says.
  void ChangeSurroundings(LifeEvent event);
  // A point around the camp, from beside it to far beyond any scene's reach.
  Vec3 PlaceAroundTheCamp();

  // Which turned answer takes the entity asked about away from the plugin.
  enum class Denial : uint8_t { kNone, kWhenFalse, kWhenTrue };
  // The world's answer, turned round with that probability.
  World::Handler Flipping(uint32_t perMille, Denial denial);

  uint64_t Next() { return choices_.Next(); }
  bool Chance(uint32_t perMille) { return choices_.Chance(perMille); }
  uint32_t Below(uint32_t bound) { return choices_.Below(bound); }
  uint32_t OddHandle();  // 0, huge or one the game handed out before
  float OddNumber();     // NaN, infinities, negatives, huge, tiny, 1.0 and its neighbour
  bool InDrought() const;
  // Before a start of the script: now and then a new settings file.
  void MaybeRewriteSettings();
  // The newest living ped of Sadie's model the plugin made; 0: none.
  uint32_t CampSadie() const;
  // The world's answer about an entity that stands alive, turned to gone, dead or another model.
  void Deny(const NativeCall& c);

  Simulation& sim_;
  World& world_;
  std::unique_ptr<HostileChoices> ownChoices_;  // the seeded source, when built from a seed
  HostileChoices& choices_;
  HostileLife life_;
  uint64_t droughtUntilFrame_ = 0;
  std::vector<uint32_t> handedOut_;  // handles the game issued, for stale answers
  HostileTally tally_;
  std::set<uint32_t> denied_;
  std::set<uint32_t> hiddenPrompts_;
};

}  // namespace sim
