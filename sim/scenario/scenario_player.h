#pragma once

// Plays a scenario: one simulation with the scenario's clock and world settings, the host's
// events streamed (never kept) to a trace sink and to the narrator, and the player's actions
// applied between frames at their game times. The plugin is loaded by the caller between
// construction and Play, as each platform loads it its own way; a reload in the scenario and
// the unload at the end go through the PluginHost the caller gives.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sim/scenario/camp_record.h"
#include "sim/scenario/log_watcher.h"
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

// The plugin as a library file, each platform its own way: the path a plugin that asks is
// told (Linux; on Windows it asks the loader), the log it writes beside itself, and how it is
// unloaded (process detach, freed) and loaded afresh (mapped with zeroed statics, process
// attach).
struct PluginHost {
  std::string modulePath;  // SimOptions::pluginPath; empty: the plugin is told of no file
  std::string logPath;     // shown among the camp events as it grows; empty: none
  std::function<void(sim::Simulation&)> unload;
  std::function<void(sim::Simulation&)> load;
};

class ScenarioPlayer {
 public:
  ScenarioPlayer(Scenario scenario, PlayerSinks sinks, PluginHost host = {});
  ~ScenarioPlayer();

  sim::Simulation& Sim() { return *simulation_; }
  // Plays to the scenario's end, or for spanMs of game time when that is shorter and not 0.
  // Returns the frames run.
  uint64_t Play(uint64_t spanMs = 0);
  // The end of the run, as the game's exit: the plugin is unloaded and its last log lines shown.
  void Unload();
  const CampRecord& Record() const { return record_; }

 private:
  void Apply(const Action& action);
  std::string Hold(const Action& action);
  void ReloadPlugin();
  // The log's new lines as camp events, stamped with the game time of the frame that wrote them.
  void ShowLog(uint64_t frame, uint64_t nowMs);
  uint32_t PedFor(const std::string& role);
  uint64_t GameMs() const { return simulation_->NowMs() - scenario_.settings.clockStartMs; }

  Scenario scenario_;
  PlayerSinks sinks_;
  CampRecord record_;
  std::unique_ptr<Narrator> narrator_;
  std::unique_ptr<sim::Simulation> simulation_;
  PluginHost host_;
  std::unique_ptr<LogWatcher> log_;
  size_t nextAction_ = 0;
};

}  // namespace campsim
