#pragma once

// Turns the host's traffic into camp events. It sees every recorded event as it happens
// (the recorder's observer) and, after each frame, the world's state, where walks end. The
// peds it can name are the ones the plugin spawned as a character of the cast (by model and
// spawn point), the player and any ped added by a run.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "sim/event.h"
#include "sim/scenario/camp_event.h"
#include "sim/scenario/cast.h"
#include "sim/world.h"

namespace campsim {

class Narrator {
 public:
  using Sink = std::function<void(const CampEvent&)>;

  Narrator(const sim::World& world, Cast cast, uint64_t startMs, Sink sink)
      : world_(world),
        cast_(std::move(cast)),
        startMs_(startMs),
        sink_(std::move(sink)),
        playerPed_(world.PlayerPed()),
        clockJumps_(world.ClockJumps()),
        hour_(world.ClockHour()),
        weather_(world.CurrentWeather().type),
        teleports_(world.PlayerTeleports()) {}

  void OnHostEvent(const sim::Event& event);
  // The clock after the frame: reports the walks that have reached their target.
  void AfterFrame(uint64_t frame, uint64_t nowMs);
  // The game's surroundings since the last look: a jump of the clock or each new hour it runs
  // into, a change of weather, the player teleported, setting off on a ride or stopping. Called
  // after every frame, and by a run as soon as it has changed them itself.
  void WatchSurroundings(uint64_t frame, uint64_t nowMs);
  // A ped the run itself put into the world.
  void Name(uint32_t handle, const Actor& actor) { actors_[handle] = actor; }
  const std::map<uint32_t, Actor>& Peds() const { return actors_; }
  // 0 when the actor has no ped (yet).
  uint32_t HandleOf(const Actor& actor) const;
  // Reports something that happened outside the host's traffic (a player action).
  void Report(const Actor& actor, CampEventKind kind, const std::string& text, uint64_t frame,
              uint64_t nowMs);
  // The script stopped where it stood (a load, a reload): a conversation it was playing will
  // never be switched back on.
  void ScriptStopped() {
    playing_.clear();
    completed_.clear();
  }

 private:
  Actor ActorOf(uint32_t handle) const;
  Actor SceneAt(const sim::Vec3& pos) const;
  CampEvent Make(const sim::Event& e, const Actor& actor, CampEventKind kind) const;
  CampEvent Stamped(const Actor& actor, CampEventKind kind, uint64_t frame, uint64_t nowMs) const;
  void OnNative(const sim::Event& e);
  void OnPrompt(const sim::Event& e, const char* name);
  void FollowComingScene(const sim::Event& e, const CastCharacter* who, uint32_t ped);
  void FollowDeletion(const sim::Event& e);
  const sim::PromptState* PromptOf(uint32_t prompt) const;

  const sim::World& world_;
  Cast cast_;
  uint64_t startMs_;
  Sink sink_;
  std::map<uint32_t, Actor> actors_;
  std::set<std::pair<uint64_t, uint32_t>> layersSeen_;  // (native, layer)
  std::map<uint32_t, sim::Vec3> walks_;                 // ped -> target still to reach
  uint32_t promptTarget_ = 0;  // the entity whose prompt group is being filled
  std::map<uint32_t, uint32_t> promptOwner_;
  std::set<uint32_t> completed_;  // prompts whose hold the game has just said is complete
  std::set<uint32_t> playing_;    // prompts whose conversation runs
  int linesSpoken_ = 0;
  uint32_t playerPed_;  // to see the player come back as a new ped
  int clockJumps_;
  int hour_;
  uint32_t weather_;
  int teleports_;
  // The peds standing of each scene that comes and goes, and the last entity the plugin marked
  // as its own, which is the one its next deletion names (the deletion's handle is zeroed).
  std::map<std::string, std::set<uint32_t>> comingStanding_;
  uint32_t markedForDeletion_ = 0;
  bool riding_ = false;
  sim::Vec3 rideTarget_;
};

}  // namespace campsim
