#pragma once

// Plays a scenario: one simulation with the scenario's clock and world settings, the host's
// events streamed (never kept) to a trace sink and to the narrator, and the player's actions
// applied between frames at their game times. The plugin is loaded by the caller between
// construction and Play, as each platform loads it its own way.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sim/scenario/camp_record.h"
#include "sim/scenario/narrator.h"
#include "sim/scenario/scenario.h"
#include "sim/simulation.h"

namespace campsim {

struct PlayerSinks {
  std::function<void(const std::string& traceLine)> trace;  // optional
  std::function<void(const CampEvent& event)> events;       // optional
  // After each frame: game time played and game time to play.
  std::function<void(uint64_t playedMs, uint64_t totalMs)> progress;  // optional
};

class ScenarioPlayer {
 public:
  ScenarioPlayer(Scenario scenario, PlayerSinks sinks);
  ~ScenarioPlayer();

  sim::Simulation& Sim() { return *simulation_; }
  // Plays to the scenario's end, or for spanMs of game time when that is shorter and not 0.
  // Returns the frames run.
  uint64_t Play(uint64_t spanMs = 0);
  const CampRecord& Record() const { return record_; }

 private:
  void Apply(const Action& action);
  uint32_t PedFor(Role role);
  uint64_t GameMs() const { return simulation_->NowMs() - scenario_.settings.clockStartMs; }

  Scenario scenario_;
  PlayerSinks sinks_;
  CampRecord record_;
  std::unique_ptr<Narrator> narrator_;
  std::unique_ptr<sim::Simulation> simulation_;
  size_t nextAction_ = 0;
};

}  // namespace campsim
