#include "hardening/scene_invariants.h"

#include "camp_state.h"
#include "sim/catalogue.h"
#include "sim/simulation.h"

namespace hardening {

// Each routine is a cycle: from a fresh load its step goes 0, 1, ..., last, 0, ... and does not
// skip, go back or leave the range, whatever the game answers. The counts are the routines'
// state counts as designed, not read from the plugin's tables, so a table whose next state is
// wrong is caught here too.
struct StepCycle {
  const char* name;
  camp::Who who;
  int32_t last;
};

namespace {

constexpr StepCycle kStepCycles[kRoutineCount] = {
    {"sadieStep", camp::kSadie, 11},
    {"dogStep", camp::kDog, 8},
    {"wolfStep", camp::kWolf, 6},
    {"horseStep", camp::kHorse, 3},
};

}  // namespace

void SceneInvariants::Breach(const std::string& what) {
  if (!violation_.empty()) return;
  violation_ = what + " (frame " + std::to_string(sim::Simulation::Current()->Frame()) + ")";
}

void SceneInvariants::Observe(const sim::Event& event) {
  for (size_t r = 0; r < kRoutineCount; ++r) CheckStepMove(kStepCycles[r], steps_[r]);
  // Looked up once: by name it costs a catalogue search on every one of millions of events.
  static const uint64_t kPromptSetText = sim::HashOf("PromptSetText");
  if (event.kind == sim::EventKind::Native && event.hash == kPromptSetText &&
      event.texts.size() > 1) {
    CheckOneValidPromptPerLabel(event.texts[1], static_cast<uint32_t>(event.args[0]));
  }
}

// Every event is seen and a routine acts at most once per tick, between the tick's own native
// calls, so a step can only have stayed or moved on by one since the last event.
void SceneInvariants::CheckStepMove(const StepCycle& cycle, int32_t& seen) {
  int32_t step = CampStep(cycle.who);
  if (step == seen) return;
  int32_t successor = seen == cycle.last ? 0 : seen + 1;
  if (step != successor) {
    Breach(std::string(cycle.name) + " went from " + std::to_string(seen) + " to " +
           std::to_string(step) + ", not to " + std::to_string(successor));
  }
  seen = step;
}

// A prompt never becomes valid again once it is not, so each label keeps only the handles that
// are still valid: the check stays short over hundreds of thousands of registrations.
void SceneInvariants::CheckOneValidPromptPerLabel(const std::string& label, uint32_t handle) {
  if (label.empty()) return;
  sim::World& world = sim::Simulation::Current()->GetWorld();
  std::vector<uint32_t>& handles = labelled_[label];
  handles.push_back(handle);
  std::vector<uint32_t> stillValid;
  for (uint32_t h : handles) {
    const sim::PromptState* p = world.FindPrompt(h);
    if (p != nullptr && p->valid && p->text == label) stillValid.push_back(h);
  }
  handles = stillValid;
  if (handles.size() > 1) Breach("\"" + label + "\" registered while still valid");
}

void SceneInvariants::AfterFrame(const sim::World& world) {
  if (world.EntityCount() > kMaxEntities) {
    Breach(std::to_string(world.EntityCount()) + " entities in the world");
  }
  if (!spawned_ && Camp().setupDone) {
    spawned_ = true;
    pedsAtSetup_ = world.PedsCreated().size();
    objectsAtSetup_ = world.ObjectsCreated().size();
  }
  if (spawned_ && (world.PedsCreated().size() != pedsAtSetup_ ||
                   world.ObjectsCreated().size() != objectsAtSetup_)) {
    Breach("an entity was created after the camp was set up");
  }
}

}  // namespace hardening
