#pragma once

// What must hold whatever the game answers and whatever befalls the game, watched while a run
// goes on: every routine's step moving only on to the next state of its cycle, or back to its
// first when the camp is being built again (checked on each event, inside the tick, so a breach
// is seen where it happens); no prompt registered while an earlier one of the same label is
// still valid; nothing created while the camp stands; a bounded number of entities; and never a
// camp counted twice: at most one living Sadie, dog, horse and wolf of the camp's models, one
// object of each row at its place, one of each prop set and seven live prompts. The hostile-world
// runs and the fuzzer share it. The first breach is kept; later ones add nothing a reader needs.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "sim/event.h"
#include "sim/hostile_world.h"
#include "sim/world.h"

namespace hardening {

// The longest stretch the plugin can make without a wait is one interaction stage in which
// all seven prompts are created and play their conversations with lines that end at once:
// about 7 * (14 + 17 * 15) calls. Anything far beyond is a loop that forgot to yield.
constexpr uint64_t kMaxCallsWithoutYield = 5000;
// Of the camp's models and made by the plugin: the four characters and five objects of a
// successful set-up, the bodies of those that died and the leftovers of the set-up attempts the
// adversary spoiled. Those its answers took from the plugin, which the plugin replaced, are not
// counted unless the plugin holds them.
constexpr size_t kMaxEntities = 64;

// Sadie's, the dog's, the wolf's and the horse's.
constexpr size_t kRoutineCount = 4;
struct StepCycle;

class SceneInvariants {
 public:
  // A modder's scene beside the camp: its characters, of a model the camp does not use, are made
  // whenever its own set-up runs, and its prompts live beside the camp's seven.
  void AllowScene(uint32_t model, size_t prompts) {
    sceneModel_ = model;
    scenePrompts_ = prompts;
  }
  // A scene that comes and goes with the world (coming_scene.h), allowed as AllowScene allows
  // one, and held to more: never two of its character standing; nothing of it deleted within
  // 100 m of the player, unless the game lied about a place or a handle in the last two seconds
  // (the plugin can only go by what it is told); and none of it standing while its slot says it
  // has gone.
  void WatchComingScene(const char* name, uint32_t model, size_t prompts) {
    AllowScene(model, prompts);
    comingName_ = name;
  }
  // On every event of the run (from the simulation's observer).
  void Observe(const sim::Event& event);
  // After every frame. The camp is counted in the world as it stands; an entity or prompt the
  // adversary's answers took from the plugin (HostileWorld::Denied, Hidden) and that the plugin
  // no longer holds as the member counted is not the plugin's to count. Without an adversary
  // every one counts.
  void AfterFrame(const sim::World& world, const sim::HostileWorld* adversary = nullptr);

  // Empty while everything held; else the first breach and the frame it was seen in.
  const std::string& Violation() const { return violation_; }

 private:
  void Breach(const std::string& what);
  void CheckOneValidPromptPerLabel(const std::string& label, uint32_t handle);
  void CheckStepMove(const StepCycle& cycle, int32_t& seen);
  void CheckCreation(const sim::Event& event);
  void CountTheCamp(const sim::World& world, const sim::HostileWorld* adversary);
  void FollowTheStanding(const sim::World& world);
  void CheckComingDeletion(const sim::Event& event);
  void CountTheComingScene(const sim::World& world, const sim::HostileWorld* adversary);

  std::string violation_;
  const char* comingName_ = nullptr;
  // The lies about places and handles counted so far, and when the count last moved.
  const sim::HostileWorld* adversary_ = nullptr;
  uint64_t liesSeen_ = 0;
  uint64_t lastLieMs_ = 0;
  uint32_t sceneModel_ = 0;
  size_t scenePrompts_ = 0;
  int32_t steps_[kRoutineCount] = {};  // as last seen; a fresh load starts every routine at 0
  std::map<std::string, std::vector<uint32_t>> labelled_;  // still-valid handles per label

  // The peds and objects the plugin created that the world has not removed, and the prompts not
  // deleted or invalidated, followed from one count to the next: a long run creates thousands of
  // each, and gathering them all afresh every frame cost the hostile runs nine tenths of their
  // time. The world hands out each number once and never brings back an entity it removed (a
  // load's strangers on old numbers are of other models) nor a prompt it invalidated, so one
  // seen gone cannot count again.
  struct Standing {
    const sim::World* world = nullptr;
    size_t pedsRead = 0, objectsRead = 0;
    uint32_t lastPromptRead = 0;
    std::vector<uint32_t> peds, objects, prompts;
  } standing_;
};

}  // namespace hardening
