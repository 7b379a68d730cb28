/*
 * Turns the host's recorded events and the world's state after each frame into CampEvents, handed
 * to sink_ as they are made. OnHostEvent passes failures straight on and gives native calls to
 * OnNative, which tells them apart by name and leaves those it does not know to OnPrompt.
 * WatchSurroundings and AfterFrame instead compare the world with what was remembered at the last
 * look and report the differences. Much of the narration leans on earlier calls: a spawn gives a
 * handle its name, a walk order sets the target an arrival is measured against, and a prompt's
 * registration, completed hold and switching follow one another. Events must therefore come in the
 * order they happened.
 */
#include "sim/scenario/narrator.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "sim/catalogue.h"
#include "sim/scenario/weather_names.h"

namespace campsim {
namespace {

// How far from its characters' spawn points a scene's objects and prop sets may stand, generously:
// the camp's stand within 30 m of Sadie's.
constexpr double kSceneReachMetres = 300.0;

// What counts as having reached a walk target: the distance the routines themselves accept.
constexpr double kArrivalMetres = 1.0;

// The argument holds a float's bit pattern in its low 32 bits, so the bits are copied, not
// converted: 0x3F800000 reads as 1.0, not as 1065353216. The index is not checked here; OnNative
// compares the argument count with the native's table entry first.
float FloatArg(const sim::Event& e, size_t i) {
  uint32_t bits = static_cast<uint32_t>(e.args[i]);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

uint32_t U32Arg(const sim::Event& e, size_t i) { return static_cast<uint32_t>(e.args[i]); }

sim::Vec3 PosArgs(const sim::Event& e, size_t first) {
  return sim::Vec3{FloatArg(e, first), FloatArg(e, first + 1), FloatArg(e, first + 2)};
}

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

// The coordinates are widened to double before the subtraction, so the difference of two large,
// close values is not rounded to float again.
double Distance(const sim::Vec3& a, const sim::Vec3& b) {
  double dx = double{a.x} - b.x, dy = double{a.y} - b.y, dz = double{a.z} - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// Looks only through actors_, so the player is not found here unless a run has named that ped. The
// loop runs on past a match because the map is ordered by handle: with 5 and 9 both recorded for
// one role, the answer is 9.
uint32_t Narrator::HandleOf(const Actor& actor) const {
  uint32_t handle = 0;
  for (const auto& [h, a] : actors_) {
    if (a == actor) handle = h;  // the newest ped of that role
  }
  return handle;
}

// The player is looked up in the world first, so a ped that has just replaced the old one is named
// at once with no entry in actors_. A handle nobody recorded becomes kSomeone, which keeps its
// events in the narration.
Actor Narrator::ActorOf(uint32_t handle) const {
  if (handle == world_.PlayerPed()) return kPlayer;
  auto it = actors_.find(handle);
  return it == actors_.end() ? kSomeone : it->second;
}

// An object or a prop set belongs to the scene whose character is spawned nearest it, within
// the reach of a scene's things: scenes stand apart on the map.
Actor Narrator::SceneAt(const sim::Vec3& pos) const {
  const CastCharacter* nearest = nullptr;
  double best = kSceneReachMetres;
  for (const CastCharacter& c : cast_.characters) {
    double d = Distance(c.place, pos);
    // best starts at the reach, so one comparison does both jobs: it drops characters that are too
    // far off and keeps the nearest of the others. Exactly 300 m still counts, and of two equally
    // near characters the later in the cast wins.
    if (d <= best) {
      nearest = &c;
      best = d;
    }
  }
  return nearest == nullptr ? kWorld : nearest->scene;
}

// Times count from the start of the run: a start at 1000000 and an event at 1000033 give atMs 33.
CampEvent Narrator::Make(const sim::Event& e, const Actor& actor, CampEventKind kind) const {
  CampEvent event;
  event.atMs = e.timeMs - startMs_;
  event.frame = e.frame;
  event.actor = actor;
  event.kind = kind;
  return event;
}

// The counterpart of Make for things seen by looking at the world, where no host event supplies
// the frame and the time.
CampEvent Narrator::Stamped(const Actor& actor, CampEventKind kind, uint64_t frame,
                            uint64_t nowMs) const {
  CampEvent event;
  event.atMs = nowMs - startMs_;
  event.frame = frame;
  event.actor = actor;
  event.kind = kind;
  return event;
}

void Narrator::Report(const Actor& actor, CampEventKind kind, const std::string& text,
                      uint64_t frame, uint64_t nowMs) {
  CampEvent event = Stamped(actor, kind, frame, nowMs);
  event.text = text;
  sink_(event);
}

void Narrator::OnHostEvent(const sim::Event& e) {
  if (e.kind == sim::EventKind::Failure) {
    CampEvent event = Make(e, kHost, CampEventKind::Failure);
    event.text = e.message;
    sink_(event);
  } else if (e.kind == sim::EventKind::Native) {
    OnNative(e);
  }
}

void Narrator::OnNative(const sim::Event& e) {
  const sim::NativeInfo* info = sim::FindNative(e.hash);
  // The branches below read arguments by fixed index, so a call whose argument count differs from
  // the native's table entry is dropped before any of them runs.
  if (info == nullptr || e.args.size() != sim::ArgCount(*info)) return;
  const char* name = info->name;
  auto is = [name](const char* other) { return std::strcmp(name, other) == 0; };

  if (is("CreatePed")) {
    uint32_t ped = static_cast<uint32_t>(e.result[0]);
    const CastCharacter* who = CastCharacterAt(cast_, U32Arg(e, 0), PosArgs(e, 1));
    // The name has to be stored before Make below asks ActorOf for it. A ped that matches no
    // character of the cast is left out and narrated as kSomeone, and handle 0, no ped at all, is
    // never stored.
    if (who != nullptr && ped != 0) actors_[ped] = who->name;
    // Goes before the spawn event, so a scene is announced before the first of its peds appears.
    FollowComingScene(e, who, ped);
    CampEvent event = Make(e, ActorOf(ped), CampEventKind::PedSpawned);
    event.pos = PosArgs(e, 1);
    event.number = FloatArg(e, 4);
    sink_(event);
  } else if (is("SetEntityAsMissionEntity")) {
    markedForDeletion_ = U32Arg(e, 0);
  } else if (is("DeletePed")) {
    FollowDeletion(e);
  } else if (is("CreateObject")) {
    CampEvent event = Make(e, SceneAt(PosArgs(e, 1)), CampEventKind::ObjectPlaced);
    event.text = Hex(U32Arg(e, 0));
    event.pos = PosArgs(e, 1);
    sink_(event);
  } else if (is("CreatePropset")) {
    CampEvent event = Make(e, SceneAt(PosArgs(e, 1)), CampEventKind::PropsetPlaced);
    event.text = world_.NameOf(U32Arg(e, 0));
    event.pos = PosArgs(e, 1);
    sink_(event);
  } else if (is("SetPedPromptName")) {
    CampEvent event = Make(e, ActorOf(U32Arg(e, 0)), CampEventKind::Named);
    event.text = e.texts.size() > 1 ? e.texts[1] : "";
    sink_(event);
  } else if (is("RequestImap") || is("RemoveImap")) {
    // A script may repeat these calls, so each pair of native and layer is told once. Requesting
    // and removing are separate pairs: a layer requested, removed and requested again gives two
    // events.
    if (!layersSeen_.insert({e.hash, U32Arg(e, 0)}).second) return;
    CampEvent event = Make(
        e, kWorld, is("RequestImap") ? CampEventKind::LayerRequested : CampEventKind::LayerRemoved);
    event.text = Hex(U32Arg(e, 0));
    sink_(event);
  } else if (is("TaskStartScenarioInPlace")) {
    // The new task replaces the walk. Were the target kept, AfterFrame could report an arrival for
    // a ped that is no longer walking there.
    walks_.erase(U32Arg(e, 0));
    CampEvent event = Make(e, ActorOf(U32Arg(e, 0)), CampEventKind::Activity);
    std::string scenario = world_.NameOf(U32Arg(e, 1));
    event.text = scenario.empty() ? Hex(U32Arg(e, 1)) : scenario;
    sink_(event);
  } else if (is("ApplyPedMetaPedOutfit")) {
    CampEvent event = Make(e, ActorOf(U32Arg(e, 1)), CampEventKind::Outfit);
    // The call carries only a request's id, so the outfit's hash comes from the world's list of
    // requests. With no request of that id the text stays empty.
    for (const sim::OutfitRequest& r : world_.OutfitRequests()) {
      if (r.id == static_cast<int32_t>(U32Arg(e, 0))) event.text = Hex(r.outfit);
    }
    sink_(event);
  } else if (is("TaskMoveToCoord")) {
    CampEvent event = Make(e, ActorOf(U32Arg(e, 0)), CampEventKind::WalkTo);
    event.pos = PosArgs(e, 1);
    // A second walk order overwrites the first target, so only the latest one can be reported as
    // reached.
    walks_[U32Arg(e, 0)] = event.pos;
    sink_(event);
  } else if (is("TaskWanderStandard")) {
    walks_.erase(U32Arg(e, 0));
    CampEvent event = Make(e, ActorOf(U32Arg(e, 0)), CampEventKind::Wander);
    event.number = FloatArg(e, 1);
    sink_(event);
  } else if (is("SetEntityCoords")) {
    CampEvent event = Make(e, ActorOf(U32Arg(e, 0)), CampEventKind::Placed);
    event.pos = PosArgs(e, 1);
    sink_(event);
  } else if (is("SetEntityHeading")) {
    CampEvent event = Make(e, ActorOf(U32Arg(e, 0)), CampEventKind::Faces);
    event.number = FloatArg(e, 1);
    sink_(event);
  } else if (is("PlayAmbientSpeech") && e.speech) {
    // Counts lines by any speaker, heard or not, since the last conversation began; OnPrompt
    // reports the sum when it ends.
    ++linesSpoken_;
    uint32_t speaker = U32Arg(e, 0);
    // The world has just taken the line: its record says whether anybody heard it.
    const std::vector<sim::SpokenLine>& lines = world_.SpokenLines();
    // A line counts as silent only when the newest record belongs to this speaker and says so.
    // With no record, or one of another speaker, it is taken as heard.
    bool heard = lines.empty() || lines.back().speaker != speaker || lines.back().heard;
    CampEvent event =
        Make(e, ActorOf(speaker), heard ? CampEventKind::Line : CampEventKind::SilentLine);
    event.text = e.speech->lineName;
    event.number = e.speech->variation;
    if (!heard)
      event.text2 =
          world_.Find(speaker) != nullptr && world_.Find(speaker)->exists ? "is dead" : "is gone";
    sink_(event);
  } else {
    OnPrompt(e, name);
  }
}

// The pointer leads into the world's own map, so use it at once and do not keep it. Null means the
// world has no such prompt.
const sim::PromptState* Narrator::PromptOf(uint32_t prompt) const {
  auto it = world_.Prompts().find(prompt);
  return it == world_.Prompts().end() ? nullptr : &it->second;
}

// A scene comes when the first ped joins its empty set: three peds spawned one after another give
// one SceneCame event. Once the set has emptied again, the next spawn reports the scene anew.
void Narrator::FollowComingScene(const sim::Event& e, const CastCharacter* who, uint32_t ped) {
  if (who == nullptr || ped == 0 || !SceneComesAndGoes(cast_, who->scene)) return;
  std::set<uint32_t>& standing = comingStanding_[who->scene];
  if (standing.empty()) {
    CampEvent event = Make(e, who->scene, CampEventKind::SceneCame);
    event.text = "its conditions hold";
    sink_(event);
  }
  standing.insert(ped);
}

void Narrator::FollowDeletion(const sim::Event& e) {
  for (auto& [scene, standing] : comingStanding_) {
    // Erasing nothing means the ped was not in this scene, which also keeps sets that are already
    // empty from reporting again. A scene goes only with its last ped.
    if (standing.erase(markedForDeletion_) == 0 || !standing.empty()) continue;
    CampEvent event = Make(e, scene, CampEventKind::SceneWent);
    event.text = "its conditions no longer hold";
    sink_(event);
  }
  // Forgotten once used, so a later deletion with no mark before it matches no ped; 0 is never in
  // a set.
  markedForDeletion_ = 0;
}

void Narrator::OnPrompt(const sim::Event& e, const char* name) {
  auto is = [name](const char* other) { return std::strcmp(name, other) == 0; };
  auto label = [this](uint32_t prompt) {
    const sim::PromptState* p = PromptOf(prompt);
    return p != nullptr ? p->text : std::string("?");
  };
  if (is("PromptGetGroupIdForTargetEntity")) {
    promptTarget_ = U32Arg(e, 0);
  } else if (is("PromptRegisterEnd")) {
    uint32_t prompt = U32Arg(e, 0);
    // Registration does not say whose prompt it is. The owner is the entity whose group was asked
    // for last, noted here because the later deletion names only the prompt.
    promptOwner_[prompt] = promptTarget_;
    const sim::PromptState* p = PromptOf(prompt);
    CampEvent event = Make(e, ActorOf(promptTarget_), CampEventKind::PromptShown);
    event.text = label(prompt);
    event.text2 = p != nullptr ? world_.NameOf(p->control) : "?";
    sink_(event);
  } else if (is("PromptDelete")) {
    CampEvent event = Make(e, ActorOf(promptOwner_[U32Arg(e, 0)]), CampEventKind::PromptRemoved);
    event.text = label(U32Arg(e, 0));
    sink_(event);
  } else if (is("PromptHasHoldModeCompleted")) {
    // The game answers a BOOL in the low half of the word; the upper half may hold anything.
    if (static_cast<uint32_t>(e.result[0]) != 0) completed_.insert(U32Arg(e, 0));
  } else if (is("PromptSetEnabled")) {
    uint32_t prompt = U32Arg(e, 0);
    bool enable = U32Arg(e, 1) != 0;
    // A completed hold switched off: its conversation plays until it is back on. Beside other
    // scenes the scene switches off its other prompts too while it talks; they play nothing.
    if (!enable && completed_.erase(prompt) != 0 && playing_.insert(prompt).second) {
      // One counter serves every prompt, so it is zeroed at the start; four lines spoken before
      // the prompt is switched on again give an end event with 4.
      linesSpoken_ = 0;
      CampEvent event = Make(e, kPlayer, CampEventKind::ConversationStart);
      event.text = label(prompt);
      sink_(event);
    } else if (enable && playing_.erase(prompt) != 0) {
      CampEvent event = Make(e, kPlayer, CampEventKind::ConversationEnd);
      event.text = label(prompt);
      event.number = linesSpoken_;
      sink_(event);
    }
  }
}

void Narrator::WatchSurroundings(uint64_t frame, uint64_t nowMs) {
  char time[16];
  // A jump takes precedence over a change of hour: from 12:00 to 20:15 there is one event,
  // "20:15", and no "20:00" beside it.
  if (world_.ClockJumps() != clockJumps_) {
    clockJumps_ = world_.ClockJumps();
    std::snprintf(time, sizeof time, "%d:%02d", world_.ClockHour(), world_.ClockMinute());
    Report(kWorld, CampEventKind::ClockJumped, time, frame, nowMs);
  } else if (world_.ClockHour() != hour_) {
    std::snprintf(time, sizeof time, "%d:00", world_.ClockHour());
    Report(kWorld, CampEventKind::ClockHour, time, frame, nowMs);
  }
  // Updated after a jump too, or the next look would announce the hour the jump had already
  // brought.
  hour_ = world_.ClockHour();
  if (world_.CurrentWeather().type != weather_) {
    weather_ = world_.CurrentWeather().type;
    Report(kWorld, CampEventKind::WeatherChanged, WeatherName(weather_), frame, nowMs);
  }
  auto report = [&](CampEventKind kind, const sim::Vec3& pos, double number) {
    CampEvent event = Stamped(kPlayer, kind, frame, nowMs);
    event.pos = pos;
    event.number = number;
    sink_(event);
  };
  const bool teleported = world_.PlayerTeleports() != teleports_;
  teleports_ = world_.PlayerTeleports();
  const sim::EntityState* player = world_.Find(world_.PlayerPed());
  const bool riding = world_.PlayerRiding();
  // A teleport, a death or a load ends a ride where it stands; only a ride that got there stops.
  if (riding_ && !riding && !teleported && player != nullptr && !player->dead &&
      player->handle == playerPed_) {
    report(CampEventKind::RideEnds, player->pos, 0);
  }
  if (teleported && player != nullptr) report(CampEventKind::Teleported, player->pos, 0);
  if (riding && (!riding_ || Distance(player->moveTarget, rideTarget_) > 0)) {
    report(CampEventKind::RidesTo, player->moveTarget, player->moveSpeed);
  }
  riding_ = riding;
  if (riding) rideTarget_ = player->moveTarget;
}

void Narrator::AfterFrame(uint64_t frame, uint64_t nowMs) {
  // Must come before playerPed_ is updated below: it compares the player's handle with the old
  // value to tell a ride that stopped from a ped that was replaced.
  WatchSurroundings(frame, nowMs);
  if (world_.PlayerPed() != playerPed_) {
    // After a death the player comes back; after a load the new ped is part of the load.
    const sim::EntityState* before = world_.Find(playerPed_);
    playerPed_ = world_.PlayerPed();
    if (before != nullptr && before->dead) {
      Report(kPlayer, CampEventKind::PlayerRespawned,
             "a new ped (handle " + std::to_string(playerPed_) + ")", frame, nowMs);
    }
  }
  // A ped that is missing or still more than a metre off keeps its entry for the next frame. An
  // arrival removes the entry, so it is told once, and erase hands back the next iterator because
  // the old one is no longer valid.
  for (auto it = walks_.begin(); it != walks_.end();) {
    const sim::EntityState* ped = world_.Find(it->first);
    if (ped == nullptr || !ped->exists || Distance(ped->pos, it->second) > kArrivalMetres) {
      ++it;
      continue;
    }
    CampEvent event = Stamped(ActorOf(it->first), CampEventKind::Arrived, frame, nowMs);
    event.pos = ped->pos;
    sink_(event);
    it = walks_.erase(it);
  }
}

}  // namespace campsim
