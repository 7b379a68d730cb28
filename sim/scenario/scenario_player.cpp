/*
 * Plays a parsed scenario against a simulated game world and tells what happens as a stream of
 * events. The constructor builds the simulation, sets up its world and attaches a narrator. Play
 * then alternates between applying the actions that are due and running one frame, after which the
 * narrator, the plugin's log and the path sampler are each given their turn. Whatever the narrator
 * reports comes back through one callback, which fills the record and feeds the caller's sink.
 * Unload belongs after the last frame and picks up the log lines written while the plugin goes.
 */
#include "sim/scenario/scenario_player.h"

#include <algorithm>
#include <cstdio>

#include "sim/format.h"
#include "sim/joaat.h"

namespace campsim {
namespace {

// The extra peds a scenario can bring in stand a few metres from a character's spawn point: a
// stranger beside the first character of the cast, another of a character's model beside it.
constexpr const char* kStrangerModel = "a_m_m_valfarmer_01";
// A first character at (10, 20, 5) puts the stranger at (14, 23, 5) and its double at (13, 25, 5).
// The offsets differ so that the two extras do not stand in one spot, and the height stays the
// character's own.
constexpr sim::Vec3 kStrangerOffset{4.0f, 3.0f, 0.0f};
constexpr sim::Vec3 kOtherOffset{3.0f, 5.0f, 0.0f};

sim::Vec3 Beside(const sim::Vec3& place, const sim::Vec3& offset) {
  return sim::Vec3{place.x + offset.x, place.y + offset.y, place.z + offset.z};
}

}  // namespace

ScenarioPlayer::ScenarioPlayer(Scenario scenario, PlayerSinks sinks, PluginHost host)
    : scenario_(std::move(scenario)), sinks_(std::move(sinks)), host_(std::move(host)) {
  // Read from the member, since the parameter has been moved from by now.
  const WorldSettings& s = scenario_.settings;
  sim::SimOptions options;
  options.startMs = s.clockStartMs;
  options.frameStepMs = s.frameMs;
  options.pluginPath = host_.modulePath;
  // Without a log path log_ stays null, and ShowLog then does nothing.
  if (!host_.logPath.empty()) log_ = std::make_unique<LogWatcher>(host_.logPath);
  // Hours of game time: events are streamed, never held.
  options.keepEvents = false;
  // The narrator is created further down, so events raised before that reach the trace alone.
  options.observer = [this](const sim::Event& event) {
    if (sinks_.trace) sinks_.trace(sim::TraceLine(event));
    if (narrator_) narrator_->OnHostEvent(event);
  };
  simulation_ = std::make_unique<sim::Simulation>(options);
  // The game's surroundings at the start, before the narrator takes them as its starting point.
  sim::World& world = simulation_->GetWorld();
  world.SetClock(s.clockHour, s.clockMinute);
  world.SetClockRuns(s.clockRuns);
  world.SetLanguage(s.language);
  for (const CastCharacter& c : scenario_.cast.characters) record_.characters.push_back(c.name);
  record_.cast = scenario_.cast;
  narrator_ = std::make_unique<Narrator>(simulation_->GetWorld(), scenario_.cast, s.clockStartMs,
                                         [this](const CampEvent& event) {
                                           // Recorded before it is passed on, so the record is
                                           // complete even when no event sink is set.
                                           record_.events.push_back(event);
                                           if (sinks_.events) sinks_.events(event);
                                         });
  world.SetSpeechFrames(s.speechFrames);
  world.SetDefaultModelLoadPolls(s.modelLoadFrames);
  world.SetOutfitLoadPolls(s.outfitLoadFrames);
  world.SetDefaultPropsetLoadPolls(s.propsetLoadFrames);
  world.SetWalkSpeed(s.walkSpeed);
  world.SetDeadSpeakersSilent(true);
}

ScenarioPlayer::~ScenarioPlayer() {
  // The simulation's teardown must not reach a narrator that is gone.
  simulation_.reset();
}

// A span of 0 plays the whole scenario; another value can only shorten it. With an end at 60000, a
// span of 10000 stops at 10000 and one of 90000 still at 60000. It is compared with GameMs, so it
// is a point in game time, not a length added to the present one. Returns the frames run by this
// call.
uint64_t ScenarioPlayer::Play(uint64_t spanMs) {
  uint64_t endMs = spanMs != 0 ? std::min(spanMs, scenario_.endMs) : scenario_.endMs;
  record_.endMs = endMs;
  uint64_t frames = 0;
  while (GameMs() < endMs) {
    // Relies on the actions being in time order, as it stops at the first one not yet due. If game
    // time steps from 990 to 1023, an action at 1000 is applied at 1023, before that frame runs.
    // Several due together go in list order.
    while (nextAction_ < scenario_.actions.size() &&
           scenario_.actions[nextAction_].atMs <= GameMs()) {
      Apply(scenario_.actions[nextAction_++]);
    }
    // Taken before the frame runs, so that a script start and the log lines carry the frame they
    // happened in, not the next one.
    uint64_t frame = simulation_->Frame();
    uint64_t frameMs = simulation_->NowMs();
    // The first start is the game's own; later ones follow a load or a reload.
    uint64_t starts = simulation_->ScriptStarts();
    // Asked ahead of RunFrame, so the coming start is not counted yet: with one start behind it,
    // the text reads "start 2".
    if (starts != 0 && simulation_->ScriptStartsNextFrame()) {
      narrator_->Report(kHost, CampEventKind::ScriptStarted,
                        "again (start " + std::to_string(starts + 1) + ")", frame, frameMs);
    }
    simulation_->RunFrame();
    ++frames;
    narrator_->AfterFrame(frame, simulation_->NowMs());
    ShowLog(frame, frameMs);
    SamplePaths(simulation_->GetWorld(), narrator_->Peds(), &record_);
    if (sinks_.progress) sinks_.progress(GameMs(), endMs);
  }
  return frames;
}

void ScenarioPlayer::Unload() {
  if (host_.unload) host_.unload(*simulation_);
  ShowLog(simulation_->Frame(), simulation_->NowMs());
}

void ScenarioPlayer::ShowLog(uint64_t frame, uint64_t nowMs) {
  if (!log_) return;
  for (const std::string& line : log_->NewLines()) {
    narrator_->Report(kPlugin, CampEventKind::LogLine, line, frame, nowMs);
  }
}

// Gives the ped's handle, or 0 when there is none. A cast character is only looked up, never
// created here; the stranger and the "other" peds are added to the world when first needed.
uint32_t ScenarioPlayer::PedFor(const std::string& role) {
  const Cast& cast = scenario_.cast;
  if (const CastCharacter* c = FindCastCharacter(cast, role)) return narrator_->HandleOf(c->name);
  Actor actor;
  uint32_t model;
  sim::Vec3 pos;
  const std::string other = kOtherPrefix;
  if (role == kStrangerRole && !cast.characters.empty()) {
    actor = kStranger;
    model = sim::Joaat(kStrangerModel);
    pos = Beside(cast.characters.front().place, kStrangerOffset);
  } else if (const CastCharacter* c = role.rfind(other, 0) == 0
                                          ? FindCastCharacter(cast, role.substr(other.size()))
                                          : nullptr) {
    // Built from the cast's name and not from the role text, so that one character has one such
    // actor however the role was matched.
    actor = "other " + c->name;
    model = c->model;
    pos = Beside(c->place, kOtherOffset);
  } else {
    return 0;
  }
  uint32_t ped = narrator_->HandleOf(actor);
  if (ped == 0) {
    ped = simulation_->GetWorld().AddPed(model, pos);
    // The name is what lets HandleOf find this ped next time; without it each mention of the role
    // would add another.
    narrator_->Name(ped, actor);
  }
  return ped;
}

// The player holds a prompt's control as the game registered it (so a prompt moved to another
// control or hold time by the plugin's settings is held on that one, for that long), or holds a
// control by name.
std::string ScenarioPlayer::Hold(const Action& action) {
  sim::World& world = simulation_->GetWorld();
  if (world.PlayerDead()) return "cannot hold anything: the player is dead";
  if (action.kind == ActionKind::HoldControl) {
    uint32_t control = sim::Joaat(action.label.c_str());
    world.HoldControl(control, action.forMs);
    std::string on;
    // Only gathers the prompts for the report; the control is held whether or not one is on it.
    for (const auto& [handle, p] : world.Prompts()) {
      if (p.valid && p.enabled && p.control == control) {
        on += std::string(on.empty() ? "" : ", ") + "\"" + p.text + "\"";
      }
    }
    return "holds " + action.label + " for " + std::to_string(action.forMs) + " ms" +
           (on.empty() ? ", but no prompt is on it" : ", the control of " + on);
  }
  const sim::PromptState* prompt = world.FindPromptByLabel(action.label);
  if (prompt == nullptr) return "holds \"" + action.label + "\", but no such prompt is shown";
  std::string control = world.NameOf(prompt->control);
  // Long enough for any hold time a setting allows; the player lets go when it completes.
  constexpr uint32_t kHoldsAtMostMs = 60000;
  world.HoldControl(prompt->control, kHoldsAtMostMs);
  // Tells the prompt's own hold time, not the ceiling passed to HoldControl.
  return "holds \"" + action.label + "\" (" + (control.empty() ? "?" : control) + " for " +
         std::to_string(prompt->holdMs) + " ms)";
}

// Reported before the unload, so that the old instance's last log lines follow it.
void ScenarioPlayer::ReloadPlugin() {
  uint64_t frame = simulation_->Frame(), nowMs = simulation_->NowMs();
  // Both halves are needed before anything is touched, otherwise the plugin could be unloaded with
  // no way back.
  if (!host_.unload || !host_.load) {
    simulation_->Fail("the scenario reloads the plugin, but this run has no loader for it");
    return;
  }
  narrator_->Report(kHost, CampEventKind::PluginReloaded,
                    "unloaded (its script unregistered), freed and loaded afresh; the world "
                    "keeps what it made",
                    frame, nowMs);
  narrator_->ScriptStopped();
  host_.unload(*simulation_);
  ShowLog(frame, nowMs);
  // Must stay between the last read of the old instance's log and the load that lets the new one
  // write.
  if (log_) log_->Restart();
  host_.load(*simulation_);
}

// Cases that break share the one report at the end; those that return have had their events told
// by the narrator or by ReloadPlugin.
void ScenarioPlayer::Apply(const Action& action) {
  sim::World& world = simulation_->GetWorld();
  const WorldSettings& settings = scenario_.settings;
  std::string what;
  CampEventKind kind = CampEventKind::PlayerAction;
  switch (action.kind) {
    case ActionKind::Target: {
      uint32_t ped = PedFor(action.role);
      what = "targets " + action.role;
      if (world.PlayerDead()) {
        what += ", but the player is dead: nothing";
        break;
      }
      world.SetTarget(ped);
      // A handle of 0 is what kNobody asks for, so only other roles are called missing.
      if (ped == 0 && action.role != kNobody) what += ", who is not there: nothing";
      break;
    }
    case ActionKind::Hold:
    case ActionKind::HoldControl:
      what = Hold(action);
      break;
    case ActionKind::KillPlayer: {
      if (world.PlayerDead()) {
        what = "is dead already";
        break;
      }
      world.KillPlayer(settings.respawnMs);
      kind = CampEventKind::PlayerDied;
      char text[64];
      std::snprintf(text, sizeof text, "a new ped comes back in %.1f s",
                    settings.respawnMs / 1000.0);
      what = text;
      break;
    }
    case ActionKind::LoadSave: {
      // The narrator hears that the script has stopped before the world is rebuilt, the same order
      // as in ReloadPlugin.
      narrator_->ScriptStopped();
      simulation_->LoadSave(settings.loadingFrames);
      kind = CampEventKind::SaveLoaded;
      char text[160];
      std::snprintf(text, sizeof text,
                    "the world is rebuilt without what the plugin made, the player is a new ped, "
                    "the loading screen lasts %llu frames",
                    static_cast<unsigned long long>(settings.loadingFrames));
      what = text;
      break;
    }
    case ActionKind::ReloadPlugin:
      ReloadPlugin();
      return;
    case ActionKind::Kill: {
      // The target's handle may name an entity that no longer exists, so being found is not
      // enough.
      const sim::EntityState* target = world.Find(world.Target());
      if (target != nullptr && target->exists) {
        world.Kill(world.Target());
        what = "kills the target";
      } else {
        what = "kills nothing: no target";
      }
      break;
    }
    // The narrator tells what these change in the world, as it does whatever changes it.
    case ActionKind::Clock:
      world.SetClock(action.hour, action.minute);
      // Called at once, so that the change is told with the time of the action and not after the
      // next frame.
      narrator_->WatchSurroundings(simulation_->Frame(), simulation_->NowMs());
      return;
    case ActionKind::Weather:
      world.SetWeather(action.weather);
      narrator_->WatchSurroundings(simulation_->Frame(), simulation_->NowMs());
      return;
    case ActionKind::Move:
      world.TeleportPlayer(action.place);
      narrator_->WatchSurroundings(simulation_->Frame(), simulation_->NowMs());
      return;
    case ActionKind::Ride:
      if (world.PlayerDead()) {
        what = "cannot ride: the player is dead";
        break;
      }
      world.RidePlayerTo(action.place, settings.rideSpeed);
      narrator_->WatchSurroundings(simulation_->Frame(), simulation_->NowMs());
      return;
    case ActionKind::Remove: {
      uint32_t ped = PedFor(action.role);
      if (ped != 0) world.Vanish(ped);
      what = "removes " + action.role + (ped == 0 ? ": not there" : "");
      break;
    }
  }
  // Stamped with the frame about to run, since Play applies actions before RunFrame.
  narrator_->Report(kPlayer, kind, what, simulation_->Frame(), simulation_->NowMs());
}

}  // namespace campsim
