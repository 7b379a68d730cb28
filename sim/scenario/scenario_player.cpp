#include "sim/scenario/scenario_player.h"

#include <algorithm>

#include "sim/format.h"
#include "sim/joaat.h"

namespace campsim {
namespace {

// The extra peds a scenario can bring in, a few metres from Sadie's spawn point.
struct ExtraPed {
  Role role;
  Actor actor;
  uint32_t model;
  sim::Vec3 pos;
};
const ExtraPed kExtraPeds[] = {
    {Role::Stranger, Actor::Stranger, sim::Joaat("a_m_m_valfarmer_01"),
     sim::Vec3{-555.0f, 2712.0f, 320.0f}},
    {Role::OtherSadie, Actor::OtherSadie, sim::Joaat("cs_mrsadler"),
     sim::Vec3{-556.0f, 2714.0f, 320.0f}},
};

struct RoleActor {
  Role role;
  Actor actor;
};
constexpr RoleActor kCampRoles[] = {{Role::Sadie, Actor::Sadie},
                                    {Role::Dog, Actor::Dog},
                                    {Role::Horse, Actor::Horse},
                                    {Role::Wolf, Actor::Wolf}};

}  // namespace

ScenarioPlayer::ScenarioPlayer(Scenario scenario, PlayerSinks sinks)
    : scenario_(std::move(scenario)), sinks_(std::move(sinks)) {
  const WorldSettings& s = scenario_.settings;
  sim::SimOptions options;
  options.startMs = s.clockStartMs;
  options.frameStepMs = s.frameMs;
  // Hours of game time: events are streamed, never held.
  options.keepEvents = false;
  options.observer = [this](const sim::Event& event) {
    if (sinks_.trace) sinks_.trace(sim::TraceLine(event));
    if (narrator_) narrator_->OnHostEvent(event);
  };
  simulation_ = std::make_unique<sim::Simulation>(options);
  narrator_ = std::make_unique<Narrator>(simulation_->GetWorld(), s.clockStartMs,
                                         [this](const CampEvent& event) {
                                           record_.events.push_back(event);
                                           if (sinks_.events) sinks_.events(event);
                                         });
  sim::World& world = simulation_->GetWorld();
  world.SetSpeechFrames(s.speechFrames);
  world.SetDefaultModelLoadPolls(s.modelLoadFrames);
  world.SetOutfitLoadPolls(s.outfitLoadFrames);
  world.SetDefaultPropsetLoadPolls(s.propsetLoadFrames);
  world.SetWalkSpeed(s.walkSpeed);
}

ScenarioPlayer::~ScenarioPlayer() {
  // The simulation's teardown must not reach a narrator that is gone.
  simulation_.reset();
}

uint64_t ScenarioPlayer::Play(uint64_t spanMs) {
  uint64_t endMs = spanMs != 0 ? std::min(spanMs, scenario_.endMs) : scenario_.endMs;
  record_.endMs = endMs;
  uint64_t frames = 0;
  while (GameMs() < endMs) {
    while (nextAction_ < scenario_.actions.size() &&
           scenario_.actions[nextAction_].atMs <= GameMs()) {
      Apply(scenario_.actions[nextAction_++]);
    }
    uint64_t frame = simulation_->Frame();
    simulation_->RunFrame();
    ++frames;
    narrator_->AfterFrame(frame, simulation_->NowMs());
    SamplePaths(simulation_->GetWorld(), narrator_->Peds(), &record_);
    if (sinks_.progress) sinks_.progress(GameMs(), endMs);
  }
  return frames;
}

uint32_t ScenarioPlayer::PedFor(Role role) {
  for (const RoleActor& r : kCampRoles) {
    if (r.role == role) return narrator_->HandleOf(r.actor);
  }
  for (const ExtraPed& extra : kExtraPeds) {
    if (extra.role != role) continue;
    uint32_t ped = narrator_->HandleOf(extra.actor);
    if (ped == 0) {
      ped = simulation_->GetWorld().AddPed(extra.model, extra.pos);
      narrator_->Name(ped, extra.actor);
    }
    return ped;
  }
  return 0;
}

void ScenarioPlayer::Apply(const Action& action) {
  sim::World& world = simulation_->GetWorld();
  std::string what;
  switch (action.kind) {
    case ActionKind::Target: {
      uint32_t ped = PedFor(action.role);
      world.SetTarget(ped);
      what = std::string("targets ") + RoleWord(action.role);
      if (ped == 0 && action.role != Role::Nothing) what += ", who is not there: nothing";
      break;
    }
    case ActionKind::Hold:
      what = "holds \"" + action.label + "\"";
      if (!world.CompleteHold(action.label)) what += ", but no such prompt is shown";
      break;
    case ActionKind::Kill: {
      const sim::EntityState* target = world.Find(world.Target());
      if (target != nullptr && target->exists) {
        world.Kill(world.Target());
        what = "kills the target";
      } else {
        what = "kills nothing: no target";
      }
      break;
    }
    case ActionKind::Remove: {
      uint32_t ped = PedFor(action.role);
      if (ped != 0) world.Vanish(ped);
      what = std::string("removes ") + RoleWord(action.role) + (ped == 0 ? ": not there" : "");
      break;
    }
  }
  narrator_->Report(Actor::Player, CampEventKind::PlayerAction, what, simulation_->Frame(),
                    simulation_->NowMs());
}

}  // namespace campsim
