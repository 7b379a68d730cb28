#include "tick_kinds.h"

#include "camp_state.h"
#include "sim/linux_plugin.h"
#include "sim/world.h"

namespace cost {
namespace {

// Away from the wolf's and the horse's homes, so their arrival states keep testing.
constexpr sim::Vec3 kAwayFromWolfHome{-600.0f, 2650.0f, 330.0f};
constexpr sim::Vec3 kAwayFromHorseHome{-520.0f, 2680.0f, 319.0f};

bool Fail(const char** why, const char* reason) {
  *why = reason;
  return false;
}

// The camp stands and the set-up tick is over: every routine sits in a timed state.
bool SetUpCamp(sim::Simulation& simulation, const char** why) {
  simulation.GetWorld().ClearTarget();
  if (!simulation.RunUntil([] { return Camp().setupDone != 0; }, 2000)) {
    return Fail(why, "the camp was not set up");
  }
  // The set-up tick goes on with the animals' first steps, the wolf's 2000 ms pause included.
  simulation.RunFor(3000);
  bool onTimers = CampStep(camp::kSadie) == 0 && CampStep(camp::kDog) == 1 &&
                  CampStep(camp::kWolf) == 1 && CampStep(camp::kHorse) == 1;
  return onTimers || Fail(why, "the routines are not on their first timed states");
}

// Each character stuck on its way to a point: Sadie and the dog on their first walks, the wolf
// and the horse on their way home.
void AwaitArrivals(sim::World& world) {
  CampStep(camp::kSadie) = 1;
  CampStep(camp::kDog) = 4;
  CampStep(camp::kWolf) = 6;
  CampStep(camp::kHorse) = 2;
  for (Ped ped : {CampCharacter(camp::kSadie), CampCharacter(camp::kDog),
                  CampCharacter(camp::kWolf), CampCharacter(camp::kHorse)})
    world.SetBlocked(ped, true);
  world.Get(CampCharacter(camp::kWolf)).pos = kAwayFromWolfHome;
  world.Get(CampCharacter(camp::kHorse)).pos = kAwayFromHorseHome;
}

// The first targeting tick registers the seven prompts; the ticks after it find them valid.
bool TargetSadie(sim::Simulation& simulation, const char** why) {
  simulation.GetWorld().SetTarget(CampCharacter(camp::kSadie));
  HoldTimers(simulation);
  simulation.RunFrame();
  return simulation.GetWorld().ValidPromptCount() == 7 ||
         Fail(why, "the seven prompts were not registered");
}

// A conversation whose first line never ends: every frame from now on polls the speaker.
bool StartEndlessConversation(sim::Simulation& simulation, const char** why) {
  sim::World& world = simulation.GetWorld();
  world.SetSpeechFrames(1 << 30);
  if (!world.CompleteHold("Chat")) return Fail(why, "no \"Chat\" prompt to hold");
  HoldTimers(simulation);
  simulation.RunFrame();
  return world.SpokenLines().size() == 1 || Fail(why, "the conversation did not start");
}

}  // namespace

bool PrepareTicks(sim::Simulation& simulation, TickKind kind, const char** why) {
  if (!SetUpCamp(simulation, why)) return false;
  bool ready = true;
  switch (kind) {
    case TickKind::IdleOnTimers:
      break;
    case TickKind::IdleOnArrivals:
      AwaitArrivals(simulation.GetWorld());
      break;
    case TickKind::TargetingSadie:
      ready = TargetSadie(simulation, why);
      break;
    case TickKind::ConversationFrame:
      ready = TargetSadie(simulation, why) && StartEndlessConversation(simulation, why);
      break;
  }
  if (ready && !simulation.Failures().empty()) return Fail(why, "the stand-in reported a failure");
  return ready;
}

std::unique_ptr<sim::Simulation> StartCampAt(TickKind kind, const char** why) {
  sim::SimOptions options;
  options.keepEvents = false;
  auto simulation = std::make_unique<sim::Simulation>(options);
  sim::FreshLoad(*simulation);
  if (!PrepareTicks(*simulation, kind, why)) return nullptr;
  return simulation;
}

void HoldTimers(sim::Simulation& simulation) {
  Camp().lastStepTick = static_cast<uint32_t>(simulation.NowMs());
}

}  // namespace cost
