#include "script/scene_presence_follow.h"

#include "runtime/log.h"
#include "runtime/platform.h"
#include "scene/scene_presence.h"
#include "scene/scene_retire.h"
#include "scene/world_reading.h"
#include "script/scene_runs.h"
#include "script/scenes.h"

namespace {

constexpr uint32_t kReadEveryMs = 1000;

constexpr char kComes[] = "scene \"%s\" is there: its conditions hold";
constexpr char kLeaves[] =
    "scene \"%s\" is to leave: its conditions no longer hold; it goes once the player is %.0f m "
    "from all it made";
constexpr char kStays[] = "scene \"%s\" stays: its conditions hold again before it left";
constexpr char kLeftWhy[] = "its conditions no longer hold";

struct PresenceFollow {
  bool readSinceStart;
  uint32_t lastReadMs;
};

PresenceFollow gFollow;

// Anything of it in the world, a set-up under way too: a reload's or a replaced file's.
bool MadeAnything(const SceneState& state) {
  if (state.setupDone != 0) return true;
  for (const Ped character : state.characters) {
    if (character != 0) return true;
  }
  for (const Entity object : state.objects) {
    if (object != 0) return true;
  }
  return false;
}

bool Stands(const SceneState& state) {
  switch (state.life.presence) {
    case ScenePresence::kThere:
    case ScenePresence::kLeaving:
      return true;
    case ScenePresence::kNotRead:
      return MadeAnything(state);
    case ScenePresence::kAway:
      return false;
  }
  return false;
}

bool ReadingDue(uint32_t now) {
  return !gFollow.readSinceStart || now - gFollow.lastReadMs >= kReadEveryMs;
}

ReadingNeeds NeedsOfPlayingScenes() {
  ReadingNeeds needs{};
  for (int32_t i = 0; i < gScenes.count; ++i) {
    const Scene& slot = gScenes.slots[i];
    if (slot.playing) AddReadingNeeds(slot.file.scene, slot.state, needs);
  }
  return needs;
}

// What stands goes by the one retire path; the scene keeps its slot and identity to come back,
// with nothing of it left: its next coming is built as at a start.
void Leave(int32_t index) {
  Scene& slot = gScenes.slots[index];
  RestartSceneRun(index);
  SceneIdentity kept = slot.identity;
  RetireScene(kept, slot.state, kLeftWhy);
  slot.state.life.presence = ScenePresence::kAway;
}

void FollowScene(int32_t index, const WorldReading& world, bool placeRead) {
  Scene& slot = gScenes.slots[index];
  const SceneDefinition& scene = slot.file.scene;
  SceneState& state = slot.state;
  const Vector3& heartPlace = scene.characters[scene.heart].position;
  const ScenePresence was = state.life.presence;
  const bool stands = Stands(state);
  if (PresenceHolds(scene.present, heartPlace, world, stands)) {
    if (was == ScenePresence::kLeaving) LogLine(kStays, scene.name);
    if (was == ScenePresence::kAway || (was == ScenePresence::kNotRead && !stands)) {
      LogLine(kComes, scene.name);
    }
    state.life.presence = ScenePresence::kThere;
    return;
  }
  if (!stands) {
    state.life.presence = ScenePresence::kAway;
    return;
  }
  if (was != ScenePresence::kLeaving) {
    LogLine(kLeaves, scene.name, static_cast<double>(kLeaveUnseenMetres));
    state.life.presence = ScenePresence::kLeaving;
  }
  // A scene that has just begun to leave, by its hour or its weather, had its reading taken
  // without the player's place: the next reading takes it, as a leaving scene needs.
  if (placeRead && !SeenFromPlayer(scene, slot.identity, state, world.player)) Leave(index);
}

}  // namespace

void StartFollowingPresence() {
  gFollow = PresenceFollow{};
  ForgetWorldReading();
}

void FollowPresence(uint32_t now) {
  if (!ReadingDue(now)) return;
  // Asked of the scenes once a second too, whether or not the world is then read.
  gFollow.readSinceStart = true;
  gFollow.lastReadMs = now;
  const ReadingNeeds needs = NeedsOfPlayingScenes();
  if (!needs.hour && !needs.weather && !needs.place) return;
  TakeWorldReading(needs);
  const WorldReading& world = LastWorldReading();
  for (int32_t i = 0; i < gScenes.count; ++i) {
    const Scene& slot = gScenes.slots[i];
    if (slot.playing && slot.file.scene.present.given) FollowScene(i, world, needs.place);
  }
}

bool SceneIsThere(const Scene& scene) {
  return !scene.file.scene.present.given || Stands(scene.state);
}
