#include "hardening/scene_invariants.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "camp_state.h"
#include "script/scenes.h"
#include "sim/catalogue.h"
#include "sim/joaat.h"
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

// The camp as designed, written down here apart from the plugin's own tables: the characters'
// models, and each object's model and place (its ground may move it up or down, not aside).
struct CampPed {
  const char* name;
  uint32_t model;
  camp::Who who;
};
constexpr CampPed kCampPeds[] = {
    {"Sadie", 0x155E51DB, camp::kSadie},
    {"the dog", 0x62F7C1B3, camp::kDog},
    {"the horse", 0xDDAE9AEA, camp::kHorse},
    {"the wolf", 0xBBD91DDA, camp::kWolf},
};

struct CampObject {
  uint32_t model;
  float x, y;
};
constexpr CampObject kCampObjects[] = {
    {0x4D49B02E, -550.842f, 2706.498f}, {0x4D49B02E, -550.430f, 2708.624f},
    {0xCD805356, -553.737f, 2710.140f}, {0x4F93FEB8, -551.129f, 2707.749f},
    {0x00B19AC5, -559.010f, 2706.401f},
};
constexpr float kObjectPlaceMetres = 0.5f;

constexpr const char* kCampPropsets[] = {"pg_ambient_camp_add_central_firebasin01",
                                         "pg_ambient_camp_add_hangmix"};

constexpr size_t kPromptCount = 7;

bool AtPlace(const sim::EntityState& entity, const CampObject& object) {
  const float dx = entity.pos.x - object.x, dy = entity.pos.y - object.y;
  return dx * dx + dy * dy <= kObjectPlaceMetres * kObjectPlaceMetres;
}

bool HeldAsAnyMember(uint32_t handle) {
  if (handle == 0) return false;
  for (const CampPed& ped : kCampPeds) {
    if (CampCharacter(ped.who) == handle) return true;
  }
  for (Entity object : Camp().objects) {
    if (object == handle) return true;
  }
  return false;
}

}  // namespace

void SceneInvariants::Breach(const std::string& what) {
  if (!violation_.empty()) return;
  violation_ = what + " (frame " + std::to_string(sim::Simulation::Current()->Frame()) + ")";
}

void SceneInvariants::Observe(const sim::Event& event) {
  CheckComingDeletion(event);
  // At a reload the library's state is between two instances: the old one's at the unregister,
  // the new one's zeroed at the register until its script starts and takes what the old left.
  const bool betweenInstances =
      event.kind == sim::EventKind::Register || event.kind == sim::EventKind::Unregister;
  if (!betweenInstances) {
    for (size_t r = 0; r < kRoutineCount; ++r) CheckStepMove(kStepCycles[r], steps_[r]);
  }
  CheckCreation(event);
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
  // A camp being built again (after a load, or Sadie gone) starts every routine afresh.
  const bool backToTheStart = step == 0 && Camp().setupDone == 0;
  if (step != successor && !backToTheStart) {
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

// The set-up alone creates, and only while the camp does not stand.
void SceneInvariants::CheckCreation(const sim::Event& event) {
  static const uint64_t kCreatePed = sim::HashOf("CreatePed");
  static const uint64_t kCreateObject = sim::HashOf("CreateObject");
  if (event.kind == sim::EventKind::Native &&
      (event.hash == kCreatePed || event.hash == kCreateObject) && Camp().setupDone != 0 &&
      (sceneModel_ == 0 || event.args.empty() || event.args[0] != sceneModel_)) {
    Breach("an entity was created while the camp stood");
  }
}

void SceneInvariants::AfterFrame(const sim::World& world, const sim::HostileWorld* adversary) {
  CountTheCamp(world, adversary);
  if (comingName_ != nullptr) CountTheComingScene(world, adversary);
}

namespace {

constexpr float kUnseenMetres = 100.0f;
// Two readings of the world, a second apart, with a frame's slack.
constexpr uint64_t kLieShadowMs = 2100;

uint64_t LiesAboutPlaces(const sim::HostileWorld& adversary) {
  return adversary.Tally().oddNumbers + adversary.Tally().oddHandles;
}

float Between(const sim::Vec3& a, const sim::Vec3& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) +
                   (a.z - b.z) * (a.z - b.z));
}

const Scene* SlotNamed(const char* name) {
  for (int32_t i = 0; i < gScenes.count; ++i) {
    if (std::strcmp(gScenes.slots[i].file.scene.name, name) == 0) return &gScenes.slots[i];
  }
  return nullptr;
}

}  // namespace

// The plugin marks what it deletes as its own just before: the deletion's own event comes after
// the game has zeroed the handle it was given.
void SceneInvariants::CheckComingDeletion(const sim::Event& event) {
  static const uint64_t kMarked = sim::HashOf("SetEntityAsMissionEntity");
  if (comingName_ == nullptr || event.kind != sim::EventKind::Native || event.hash != kMarked ||
      event.args.empty()) {
    return;
  }
  sim::Simulation* simulation = sim::Simulation::Current();
  const sim::World& world = simulation->GetWorld();
  const sim::EntityState* entity = world.Find(static_cast<uint32_t>(event.args[0]));
  if (entity == nullptr || !entity->exists || entity->model != sceneModel_) return;
  const float distance = Between(entity->pos, world.PlayerPosition());
  if (distance > kUnseenMetres || world.PlayerDead()) return;
  if (adversary_ != nullptr && (LiesAboutPlaces(*adversary_) != liesSeen_ ||
                                simulation->NowMs() - lastLieMs_ <= kLieShadowMs)) {
    return;
  }
  Breach(std::string(comingName_) + " deleted " + std::to_string(distance) + " m from the player");
}

void SceneInvariants::CountTheComingScene(const sim::World& world,
                                          const sim::HostileWorld* adversary) {
  adversary_ = adversary;
  if (adversary != nullptr && LiesAboutPlaces(*adversary) != liesSeen_) {
    liesSeen_ = LiesAboutPlaces(*adversary);
    lastLieMs_ = sim::Simulation::Current()->NowMs();
  }
  size_t standing = 0;
  for (uint32_t handle : standing_.peds) {
    const sim::EntityState* ped = world.Find(handle);
    if (ped == nullptr || !ped->exists || ped->dead || ped->model != sceneModel_) continue;
    if (adversary != nullptr && adversary->Denied(handle)) continue;
    ++standing;
  }
  if (standing > 1) Breach(std::to_string(standing) + " of the " + comingName_ + " standing");
  const Scene* slot = SlotNamed(comingName_);
  if (standing > 0 && slot != nullptr && slot->playing &&
      slot->state.life.presence == ScenePresence::kAway) {
    Breach(std::string("the ") + comingName_ + " stands while his scene has gone");
  }
}

namespace {

// Adds what was created since the last read, once each, and drops what the world removed.
void FollowCreated(const sim::World& world, const std::vector<uint32_t>& created, size_t& read,
                   std::vector<uint32_t>& standing) {
  for (; read < created.size(); ++read) {
    if (std::find(standing.begin(), standing.end(), created[read]) == standing.end()) {
      standing.push_back(created[read]);
    }
  }
  std::erase_if(standing, [&world](uint32_t handle) {
    const sim::EntityState* entity = world.Find(handle);
    return entity == nullptr || !entity->exists;
  });
}

}  // namespace

void SceneInvariants::FollowTheStanding(const sim::World& world) {
  // Another world, or one begun afresh where the last stood: nothing read of it yet.
  if (standing_.world != &world || standing_.pedsRead > world.PedsCreated().size() ||
      standing_.objectsRead > world.ObjectsCreated().size()) {
    standing_ = Standing{};
    standing_.world = &world;
  }
  FollowCreated(world, world.PedsCreated(), standing_.pedsRead, standing_.peds);
  FollowCreated(world, world.ObjectsCreated(), standing_.objectsRead, standing_.objects);
  const std::map<uint32_t, sim::PromptState>& prompts = world.Prompts();
  for (auto it = prompts.upper_bound(standing_.lastPromptRead); it != prompts.end(); ++it) {
    standing_.prompts.push_back(it->first);
    standing_.lastPromptRead = it->first;
  }
  std::erase_if(standing_.prompts, [&prompts](uint32_t handle) {
    auto it = prompts.find(handle);
    return it == prompts.end() || !it->second.valid || it->second.deleted;
  });
}

void SceneInvariants::CountTheCamp(const sim::World& world, const sim::HostileWorld* adversary) {
  // An entity the adversary took from the plugin counts only while the plugin holds it as the
  // member being counted. Held as another one it is not that member to the plugin: the game can
  // answer a later CreatePed or CreateObject with the stale handle of an object the plugin was
  // told had gone and has replaced, and the plugin then takes that object for, say, its horse.
  auto counts = [&](uint32_t handle, const sim::EntityState& entity, uint32_t heldAsThis) {
    if (!entity.exists || entity.dead) return false;
    return handle == heldAsThis || adversary == nullptr || !adversary->Denied(handle);
  };
  FollowTheStanding(world);
  const std::vector<uint32_t>& peds = standing_.peds;
  const std::vector<uint32_t>& objects = standing_.objects;
  // What the plugin made that stands, of the camp's models: a world that hands numbers out
  // again after a load fills the old ones with strangers, which are not the plugin's. One the
  // game said was gone or of another model was made again on the game's word, and is left out
  // unless the plugin holds it: while a full pool keeps the characters from spawning, every
  // set-up attempt asks after the five objects again, and a lie now and then about one of them
  // piles up replaced objects for as long as the pool stays full.
  size_t made = 0;
  for (const std::vector<uint32_t>* handles : {&peds, &objects}) {
    for (uint32_t handle : *handles) {
      const sim::EntityState* entity = world.Find(handle);
      if (entity == nullptr || !entity->exists) continue;
      bool campModel = false;
      for (const CampPed& camp : kCampPeds) campModel |= entity->model == camp.model;
      for (const CampObject& camp : kCampObjects) campModel |= entity->model == camp.model;
      if (campModel &&
          (adversary == nullptr || !adversary->Denied(handle) || HeldAsAnyMember(handle))) {
        ++made;
      }
    }
  }
  if (made > kMaxEntities) Breach(std::to_string(made) + " entities of the plugin in the world");
  for (const CampPed& camp : kCampPeds) {
    size_t living = 0;
    for (uint32_t handle : peds) {
      const sim::EntityState* ped = world.Find(handle);
      if (ped != nullptr && ped->model == camp.model &&
          counts(handle, *ped, CampCharacter(camp.who))) {
        ++living;
      }
    }
    if (living > 1) Breach(std::to_string(living) + " of " + camp.name + " in the camp");
  }
  for (size_t row = 0; row < std::size(kCampObjects); ++row) {
    size_t standing = 0;
    for (uint32_t handle : objects) {
      const sim::EntityState* object = world.Find(handle);
      if (object != nullptr && object->model == kCampObjects[row].model &&
          AtPlace(*object, kCampObjects[row]) && counts(handle, *object, Camp().objects[row])) {
        ++standing;
      }
    }
    if (standing > 1) {
      Breach(std::to_string(standing) + " of object " + std::to_string(row + 1) + " at its place");
    }
  }
  for (const char* name : kCampPropsets) {
    size_t placed = 0;
    for (const sim::PropsetRecord& propset : world.PropsetsCreated()) {
      if (propset.hash == sim::Joaat(name) && !propset.removed) ++placed;
    }
    if (placed > 1) Breach(std::to_string(placed) + " of the prop set " + name);
  }
  size_t live = 0;
  for (uint32_t handle : standing_.prompts) {
    if (adversary == nullptr || !adversary->Hidden(handle)) ++live;
  }
  if (live > kPromptCount + scenePrompts_) Breach(std::to_string(live) + " live prompts");
}

}  // namespace hardening
