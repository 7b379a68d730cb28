/*
 * Drives a simulated game against the plugin by bending what the world answers and by playing
 * events between frames. The constructors end in Install, which places bystanders and sets
 * handlers on the world. A handler runs the world's own code through RunDefault, so the world's
 * state stays real, and then may swap the result words. RunFrame calls BeforeFrame ahead of the
 * simulation's frame, and Live plays one event. Handles issued go into handedOut_ for later reuse,
 * while denied_ and hiddenPrompts_ record what the plugin was misled about. Decisions come from
 * one stream of choices, so an added, dropped or reordered draw shifts the ones after it.
 */
#include "sim/hostile_world.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>

#include "sim/joaat.h"

namespace sim {
namespace {

constexpr uint32_t kSadieModel = Joaat("cs_mrsadler");
// All bits set, the sign bit alone and the largest signed value. OddHandle indexes this with
// Below(3), so the two must change together.
constexpr uint32_t kHugeHandles[] = {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu};

// Reads only the low half. ReturnBool(false) leaves the word 0xA5A5A5A500000000, which would count
// as true if all 64 bits were tested.
bool BoolAnswer(const NativeCall& c) { return static_cast<uint32_t>(c.ResultWords()[0]) != 0; }

}  // namespace

HostileWorld::HostileWorld(Simulation& simulation, uint64_t seed, HostileLife life)
    : HostileWorld(simulation, std::make_unique<SeededChoices>(seed), std::move(life)) {}

HostileWorld::HostileWorld(Simulation& simulation, HostileChoices& choices, HostileLife life)
    : sim_(simulation), world_(simulation.GetWorld()), choices_(choices), life_(std::move(life)) {
  Install();
}

// Reads through ownChoices_, because own is empty once moved from. This relies on ownChoices_
// being declared before choices_ in the class, so that it is initialised first.
HostileWorld::HostileWorld(Simulation& simulation, std::unique_ptr<HostileChoices> own,
                           HostileLife life)
    : sim_(simulation),
      world_(simulation.GetWorld()),
      ownChoices_(std::move(own)),
      choices_(*ownChoices_),
      life_(std::move(life)) {
  Install();
}

// The three bystanders must stay the first entries of handedOut_: BeforeFrame aims at them through
// indices 0 to 2, and later handles are only appended behind them.
void HostileWorld::Install() {
  // The game deletes only what a script has made its own.
  world_.SetDeletionNeedsMissionEntity(true);
  // Bystanders to be targeted: a second living ped of Sadie's model (it gets the prompts as
  // well), a dead one, and a horse.
  handedOut_.push_back(world_.AddPed(kSadieModel, Vec3{-556.0f, 2702.0f, 320.0f}));
  uint32_t dead = world_.AddPed(kSadieModel, Vec3{-553.0f, 2699.0f, 320.0f});
  world_.Kill(dead);
  handedOut_.push_back(dead);
  handedOut_.push_back(
      world_.AddPed(Joaat("a_c_horse_morgan_bay"), Vec3{-545.0f, 2698.0f, 320.0f}));
  InstallEntityAnswers();
  InstallLoadAnswers();
  InstallSpawnAnswers();
  InstallPromptAnswers();
  InstallSpeechAnswers();
  InstallPlayerAnswers();
  InstallSurroundingAnswers();
}

// The last case may pick a handle whose entity is still alive, even the one just issued, so
// callers compare the result with the true answer where the difference matters.
uint32_t HostileWorld::OddHandle() {
  ++tally_.oddHandles;
  switch (Below(4)) {
    case 0:
      return 0;
    case 1:
      return kHugeHandles[Below(3)];
    case 2:
      return static_cast<uint32_t>(Next());
    default:
      return handedOut_.empty() ? 0 : handedOut_[Below(static_cast<uint32_t>(handedOut_.size()))];
  }
}

float HostileWorld::OddNumber() {
  ++tally_.oddNumbers;
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const float table[] = {std::numeric_limits<float>::quiet_NaN(),
                         -std::numeric_limits<float>::quiet_NaN(),
                         kInf,
                         -kInf,
                         -1.0f,
                         -0.0f,
                         0.0f,
                         1.0f,
                         std::nextafter(1.0f, 2.0f),
                         std::numeric_limits<float>::max(),
                         -std::numeric_limits<float>::max(),
                         std::numeric_limits<float>::denorm_min()};
  // The table has 12 entries, so the bound is 13: picks 0 to 11 take an entry, and pick 12 falls
  // through to a raw 32-bit pattern.
  uint32_t pick = Below(sizeof table / sizeof table[0] + 1);
  if (pick < sizeof table / sizeof table[0]) return table[pick];
  uint32_t bits = static_cast<uint32_t>(Next());  // any pattern, signalling NaNs included
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool HostileWorld::InDrought() const { return sim_.Frame() < droughtUntilFrame_; }

void HostileWorld::BeforeFrame() {
  // The player's aim wanders: often it stays, otherwise it lands on Sadie, on nothing, on a
  // bystander or on a handle that names nothing.
  if (!Chance(300)) {
    uint32_t target = 0;
    std::vector<uint32_t> sadies = world_.PedsOfModel(kSadieModel);
    switch (Below(5)) {
      case 0:
      case 1:
        // An empty list aims at nothing, which also keeps Below from being asked for a bound of 0.
        target = sadies.empty() ? 0 : sadies[Below(static_cast<uint32_t>(sadies.size()))];
        break;
      case 2:
        target = 0;
        break;
      case 3:
        target = handedOut_[Below(3)];
        break;
      default:
        target = OddHandle();
        break;
    }
    world_.SetTarget(target);
  }
  if (Chance(2)) {
    // One leap in ten is the near wrap: a draw of 5000 adds 4294962295 ms, which modulo 2^32 is
    // 5001 ms back. The others stay below five minutes.
    ++tally_.clockLeaps;
    // Mostly minutes; now and then a leap of almost 2^32 ms, which the 32-bit clock sees as a
    // step back.
    sim_.JumpClock(Chance(100) ? 0xFFFFFFFFull - Below(100000) : Below(300000));
  }
  // The end frame is exclusive: 50 drawn at frame 100 keeps loads late for frames 100 to 149. A
  // new draw replaces the old end, so it can also shorten a drought.
  if (Chance(1)) droughtUntilFrame_ = sim_.Frame() + Below(3000);
  // With eventsEveryFrame off, the short circuit makes no draw here. The cast needs
  // kLifeEventCount to match the enumerators, which run from 0 without gaps.
  if (life_.eventsEveryFrame && Chance(1)) Live(static_cast<LifeEvent>(Below(kLifeEventCount)));
}

// An event that cannot apply is dropped, neither counted in the tally nor kept for a later frame.
void HostileWorld::Live(LifeEvent event) {
  // The host starts nothing while the loading screen is up; the player is not killed twice.
  if (sim_.Loading()) return;
  switch (event) {
    case LifeEvent::kScriptRestart:
      // Written ahead of the restart so that the new settings are on disk when the script starts.
      MaybeRewriteSettings();
      ++tally_.scriptRestarts;
      sim_.RestartScript();
      return;
    case LifeEvent::kSaveLoaded: {
      MaybeRewriteSettings();
      const bool reused = Chance(500);
      // Set before LoadSave so that it governs this load, and set either way so that an earlier
      // load's choice does not linger.
      world_.SetHandlesReusedAfterLoad(reused);
      ++tally_.savesLoaded;
      if (reused) ++tally_.savesWithHandlesReused;
      sim_.LoadSave(Below(300));
      return;
    }
    case LifeEvent::kPluginReload:
      if (!life_.reloadPlugin) return;
      MaybeRewriteSettings();
      ++tally_.pluginReloads;
      life_.reloadPlugin();
      return;
    case LifeEvent::kPlayerDies:
      if (world_.PlayerDead()) return;
      ++tally_.playerDeaths;
      world_.KillPlayer(Below(30000));
      return;
    case LifeEvent::kSadieDies:
    case LifeEvent::kSadieVanishes: {
      // Looks at the world's real state, not at the bent answers. The bystanders are not
      // candidates, since only peds the plugin made are searched.
      const uint32_t sadie = CampSadie();
      if (sadie == 0) return;
      ++tally_.sadieDeaths;
      if (event == LifeEvent::kSadieDies) {
        world_.Kill(sadie);
      } else {
        world_.Vanish(sadie);
      }
      return;
    }
    case LifeEvent::kPedPoolFull:
    case LifeEvent::kObjectPoolFull: {
      ++tally_.poolsFilled;
      // One time in five the pool is full for good, which lasts until kPoolsEmptied or another
      // event for the same pool sets a new count. Otherwise 1 to 8 creations are affected.
      const int creations = Chance(200) ? World::kForGood : 1 + static_cast<int>(Below(8));
      if (event == LifeEvent::kPedPoolFull) {
        world_.SetPedPoolFull(creations);
      } else {
        world_.SetObjectPoolFull(creations);
      }
      return;
    }
    case LifeEvent::kPoolsEmptied:
      world_.SetPedPoolFull(0);
      world_.SetObjectPoolFull(0);
      return;
    case LifeEvent::kClockJumps:
    case LifeEvent::kWeatherChanges:
    case LifeEvent::kPlayerRides:
    case LifeEvent::kPlayerTeleports:
      ChangeSurroundings(event);
      return;
  }
}

void HostileWorld::MaybeRewriteSettings() {
  if (life_.settingsPath.empty() || !Chance(300)) return;
  // Both values are drawn before the file is opened, so a failed open does not change the number
  // of draws.
  const bool rebuild = Chance(500);
  const bool enabled = !Chance(50);
  // Mode "wb" replaces the whole file and keeps the line ends as plain \n on Windows too.
  std::FILE* file = std::fopen(life_.settingsPath.c_str(), "wb");
  if (file == nullptr) {
    sim_.Fail("the hostile world cannot write the settings file " + life_.settingsPath);
    return;
  }
  std::fprintf(file, "[Camp]\nEnabled = %s\nRebuildWhenGone = %s\n", enabled ? "true" : "false",
               rebuild ? "true" : "false");
  std::fclose(file);
  ++tally_.settingsWritten;
  if (rebuild) ++tally_.rebuildWhenGoneWritten;
}

uint32_t HostileWorld::CampSadie() const {
  const std::vector<uint32_t>& made = world_.PedsCreated();
  // Walks from the newest ped back, skipping handles the world no longer knows, so a replacement
  // is found before the one it replaced.
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    const EntityState* ped = world_.Find(*it);
    if (ped != nullptr && ped->exists && !ped->dead && ped->model == kSadieModel) return *it;
  }
  return 0;
}

// Takes the entity from the first argument, so it fits only natives that pass the entity there.
// Entries are not removed again, and a repeated one changes nothing.
void HostileWorld::Deny(const NativeCall& c) { denied_.insert(c.U32(0)); }

void HostileWorld::RunFrame() {
  BeforeFrame();
  sim_.RunFrame();
}

// The returned handler holds this, so the world may call it only while this object lives. A denial
// depends on the turned answer: with kWhenFalse, a living ped reported as gone is denied, while a
// missing one reported as present is not.
World::Handler HostileWorld::Flipping(uint32_t perMille, Denial denial) {
  return [this, perMille, denial](NativeCall& c) {
    c.RunDefault();
    if (!Chance(perMille)) return;
    ++tally_.flippedAnswers;
    const bool answer = !BoolAnswer(c);
    c.ReturnBool(answer);
    if ((denial == Denial::kWhenFalse && !answer) || (denial == Denial::kWhenTrue && answer)) {
      Deny(c);
    }
  };
}

void HostileWorld::InstallEntityAnswers() {
  world_.SetOverride("DoesEntityExist", Flipping(40, Denial::kWhenFalse));
  for (const char* name : {"IsEntityDead", "IsPedDeadOrDying"}) {
    world_.SetOverride(name, Flipping(40, Denial::kWhenTrue));
  }
  world_.SetOverride("GetEntityModel", [this](NativeCall& c) {
    c.RunDefault();
    if (!Chance(40)) return;
    const uint32_t models[] = {0, kSadieModel, static_cast<uint32_t>(Next())};
    const uint32_t model = models[Below(3)];
    // Compared before ReturnU32 overwrites the true model. If the pick equals it, the plugin was
    // told the truth and nothing is denied.
    if (model != static_cast<uint32_t>(c.ResultWords()[0])) Deny(c);
    c.ReturnU32(model);
  });
  world_.SetOverride("GetEntityCoords", [this](NativeCall& c) {
    c.RunDefault();
    if (Chance(200)) c.ReturnVector(OddNumber(), OddNumber(), OddNumber());
  });
  world_.SetOverride("GetDistanceBetweenCoords", [this](NativeCall& c) {
    c.RunDefault();
    if (Chance(300)) c.ReturnFloat(OddNumber());
  });
}

void HostileWorld::InstallLoadAnswers() {
  world_.SetOverride("IsModelValid", [this](NativeCall& c) {
    c.RunDefault();
    if (Chance(30)) c.ReturnBool(false);
  });
  // Late: false for a while. Now and then true too early, and CreatePed then gives nothing.
  world_.SetOverride("HasModelLoaded", [this](NativeCall& c) {
    c.RunDefault();
    // Counts a late load even when the world's own answer was already false. During a drought the
    // short circuit skips the draw.
    if (InDrought() || Chance(500)) {
      ++tally_.lateLoads;
      c.ReturnBool(false);
    } else if (!BoolAnswer(c) && Chance(50)) {
      c.ReturnBool(true);
    }
  });
  // Decided here alone: a request id the adversary made up must load some day as well.
  world_.SetOverride("HasMetaPedOutfitLoaded", [this](NativeCall& c) {
    c.RunDefault();
    bool late = InDrought() || Chance(600);
    if (late) ++tally_.lateLoads;
    c.ReturnBool(!late);
  });
  world_.SetOverride("HasPropsetLoaded", [this](NativeCall& c) {
    c.RunDefault();
    // Unlike the outfit's answer, the world's own one stands when the load is not held back.
    if (InDrought() || Chance(700)) {
      ++tally_.lateLoads;
      c.ReturnBool(false);
    }
  });
}

void HostileWorld::InstallSpawnAnswers() {
  for (const char* name : {"CreatePed", "CreateObject", "CreatePropset"}) {
    world_.SetOverride(name, [this](NativeCall& c) {
      c.RunDefault();
      uint32_t issued = static_cast<uint32_t>(c.ResultWords()[0]);
      // Stored before OddHandle is asked, so the new handle can itself be drawn. Say 41 is issued:
      // told 0, the plugin loses 41 and it is denied; told 41, nothing is lost.
      if (issued != 0) handedOut_.push_back(issued);
      if (!Chance(60)) return;
      const uint32_t told = OddHandle();
      if (told != issued) denied_.insert(issued);
      c.ReturnU32(told);
    });
  }
  world_.SetOverride("RequestMetaPedOutfit", [this](NativeCall& c) {
    c.RunDefault();
    if (Chance(50)) c.ReturnU32(static_cast<uint32_t>(Next()));
  });
  for (const char* name : {"GetPedRelationshipGroupHash", "GetHashKey"}) {
    world_.SetOverride(name, [this](NativeCall& c) {
      c.RunDefault();
      if (Chance(10)) c.ReturnU32(static_cast<uint32_t>(Next()));
    });
  }
}

void HostileWorld::InstallPromptAnswers() {
  world_.SetOverride("PromptRegisterBegin", [this](NativeCall& c) {
    // Armed before RunDefault so that the failure hits this very registration.
    if (Chance(40)) world_.FailNextPromptRegistrations(1);
    c.RunDefault();
    if (!Chance(40)) return;
    // A handle that names no live prompt: the game never hands out one still in use.
    uint32_t handle = OddHandle();
    // Looked up after RunDefault, so the prompt just registered is considered too. A handle that
    // belongs to a valid prompt is answered as 0 instead.
    const PromptState* p = world_.FindPrompt(handle);
    const uint32_t registered = static_cast<uint32_t>(c.ResultWords()[0]);
    if (registered != 0) hiddenPrompts_.insert(registered);
    c.ReturnU32(p != nullptr && p->valid ? 0 : handle);
  });
  world_.SetOverride("PromptIsValid", [this](NativeCall& c) {
    // The prompt goes away between this call and the one before; the answer stays true to it.
    if (Chance(15) && world_.FindPrompt(c.U32(0)) != nullptr) {
      ++tally_.promptsInvalidated;
      world_.InvalidatePrompt(c.U32(0));
    }
    c.RunDefault();
  });
  world_.SetOverride("PromptHasHoldModeCompleted", [this](NativeCall& c) {
    c.RunDefault();
    // Turns only false into true, so a hold the world reports as completed is not taken back.
    if (!BoolAnswer(c) && Chance(8)) {
      ++tally_.holdsCompleted;
      c.ReturnBool(true);
    }
  });
  world_.SetOverride("PromptGetGroupIdForTargetEntity", [this](NativeCall& c) {
    c.RunDefault();
    if (Chance(50)) c.ReturnU32(static_cast<uint32_t>(Next()));
  });
}

void HostileWorld::InstallSpeechAnswers() {
  world_.SetOverride("PlayAmbientSpeech", [this](NativeCall& c) {
    // The length must be set before RunDefault starts the line. Normally it is 1 to 6 frames; the
    // rare long draw comes last and overrides even a 0, giving 100 to 1499.
    int frames = 1 + static_cast<int>(Below(6));
    if (Chance(200)) frames = 0;  // the line never starts
    if (Chance(10)) {
      ++tally_.longSpeeches;
      frames = 100 + static_cast<int>(Below(1400));
    }
    world_.SetSpeechFrames(frames);
    c.RunDefault();
  });
  world_.SetOverride("IsAnySpeechPlaying", Flipping(20, Denial::kNone));
}

void HostileWorld::InstallPlayerAnswers() {
  world_.SetOverride("PlayerId", [this](NativeCall& c) {
    c.RunDefault();
    if (Chance(20)) c.ReturnU32(static_cast<uint32_t>(Next()));
  });
  world_.SetOverride("PlayerPedId", [this](NativeCall& c) {
    c.RunDefault();
    if (Chance(20)) c.ReturnU32(OddHandle());
  });
  world_.SetOverride("IsPlayerTargetingAnything", Flipping(40, Denial::kNone));
  // The entity arrives through the plugin's pointer, 32 bits wide, as the game writes it.
  world_.SetOverride("GetPlayerTargetEntity", [this](NativeCall& c) {
    c.RunDefault();
    // RunDefault has already written the real target, which this may overwrite. The native's
    // return value is left alone, so it can report success alongside an odd handle.
    uint32_t* out = c.Pointer<uint32_t>(1);
    if (out != nullptr && Chance(40)) *out = OddHandle();
  });
}

}  // namespace sim
