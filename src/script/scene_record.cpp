#include "script/scene_record.h"

#include "runtime/log.h"
#include "runtime/process_record.h"
#include "scene/camp_record.h"
#include "script/scenes.h"

namespace {

static_assert(kCampRecordWords <= kMaxRecordWords, "every scene's part fits the record");

// The first %s is the scene's name, the second its heart character's.
constexpr char kRecordLeft[] = "%s left for the next load of the plugin (%s ped %u, set up: %s)";
constexpr char kRecordNotLeft[] = "the camp could not be left for the next load of the plugin";
constexpr char kRecordTaken[] =
    "%s of the earlier load of the plugin found: going on with it (%s ped %u, set up: %s)";
constexpr char kNoPart[] = "no %s left by an earlier load of the plugin in this game";
constexpr char kPartIgnored[] = "%s left by an earlier load of the plugin ignored: %s";
constexpr char kRecordIgnored[] = "camp left by an earlier load of the plugin ignored: %s";
constexpr char kRecordOtherVersion[] =
    "camp left by an earlier load of the plugin ignored: it is of version %08X, this plugin "
    "reads version %08X";

const char* YesNo(uint8_t flag) { return flag ? "yes" : "no"; }

void LogSceneLine(const char* format, const Scene& scene) {
  const SceneDefinition& definition = scene.file.scene;
  LogLine(format, definition.name, definition.characters[definition.heart].name,
          scene.state.characters[definition.heart], YesNo(scene.state.setupDone));
}

void TakeEachScene(const uint32_t* record) {
  for (int32_t i = 0; i < gScenes.count; ++i) {
    Scene& scene = gScenes.slots[i];
    const uint32_t* part = FindSceneRecord(scene.file.scene, record);
    if (part == nullptr) {
      LogLine(kNoPart, scene.file.scene.name);
    } else if (const char* why = TakeSceneRecord(scene.file.scene, part, scene.state)) {
      LogLine(kPartIgnored, scene.file.scene.name, why);
    } else {
      scene.state.life.handedOn = true;
      LogSceneLine(kRecordTaken, scene);
    }
  }
}

}  // namespace

void LeaveSceneRecord() {
  if (!gScenes.recordTaken) return;
  uint32_t words[kCampRecordWords] = {};
  for (int32_t i = 0; i < gScenes.count; ++i) {
    const Scene& scene = gScenes.slots[i];
    PutSceneRecord(scene.file.scene, scene.state, words + i * kSceneRecordWords);
  }
  if (!LeaveProcessRecord({kCampRecordVersion, gScenes.owner}, words, kCampRecordWords)) {
    LogLine(kRecordNotLeft);
    return;
  }
  // A scene turned off is handed on all the same, unnamed in the log.
  for (int32_t i = 0; i < gScenes.count; ++i) {
    if (gScenes.slots[i].playing) LogSceneLine(kRecordLeft, gScenes.slots[i]);
  }
}

void TakeSceneRecordOnce(ModuleHandle module) {
  if (gScenes.recordTaken) return;
  gScenes.recordTaken = true;
  gScenes.owner = ThisCopy(module);
  uint32_t words[kCampRecordWords];
  RecordHeader found{};
  const RecordStatus status =
      TakeProcessRecord({kCampRecordVersion, gScenes.owner}, words, kCampRecordWords, &found);
  switch (status) {
    case RecordStatus::kRead:
      TakeEachScene(words);
      return;
    case RecordStatus::kMissing:
      // Told of each scene that plays, in its own name, so a scene turned off is not named.
      for (int32_t i = 0; i < gScenes.count; ++i) {
        if (gScenes.slots[i].playing) LogLine(kNoPart, gScenes.slots[i].file.scene.name);
      }
      return;
    case RecordStatus::kOtherVersion:
      LogLine(kRecordOtherVersion, found.version, kCampRecordVersion);
      return;
    default:
      LogLine(kRecordIgnored, RecordStatusText(status));
      return;
  }
}
