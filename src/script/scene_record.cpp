/*
 * Carries scenes across a reload of the library by packing each one's identity and state into a
 * fixed-size part of one process record. LeaveSceneRecord fills the parts from the slots;
 * TakeSceneRecordOnce reads them back and passes the accepted ones to the roster. Both rely on
 * gScenes.recordTaken and gScenes.owner, set at the first take. That take belongs after
 * SetAsideRoster, which empties the list of known scenes, and before SettleRoster, which uses it
 * up.
 */
#include "script/scene_record.h"

#include "runtime/log.h"
#include "runtime/process_record.h"
#include "scene/record_part.h"
#include "script/scene_roster.h"

namespace {

static_assert(kCampRecordWords <= kMaxRecordWords, "every scene's part fits the record");

// The first %s is the scene's name, the second its heart character's.
constexpr char kRecordLeft[] = "%s left for the next load of the plugin (%s ped %u, set up: %s)";
constexpr char kRecordNotLeft[] = "%s could not be left for the next load of the plugin";
constexpr char kRecordTaken[] =
    "%s of the earlier load of the plugin found: going on with it (%s ped %u, set up: %s)";
constexpr char kNoPart[] = "no %s left by an earlier load of the plugin in this game";
constexpr char kPartIgnored[] = "%s left by an earlier load of the plugin ignored: %s";
constexpr char kRecordOtherVersion[] =
    "%s left by an earlier load of the plugin ignored: it is of version %08X, this plugin reads "
    "version %08X";

const char* YesNo(uint8_t flag) { return flag ? "yes" : "no"; }

// The scene needs a definition that was read, because its heart is the index for both the name and
// the ped. The arguments follow the placeholders of kRecordLeft and kRecordTaken.
void LogSceneLine(const char* format, const Scene& scene) {
  const SceneDefinition& definition = scene.file.scene;
  LogLine(format, definition.name, definition.characters[definition.heart].name,
          scene.state.characters[definition.heart], YesNo(scene.state.setupDone));
}

// A line about the whole record, told of each scene that plays, in its own name.
template <typename... Values>
void LogForEachPlaying(const char* format, Values... values) {
  for (int32_t i = 0; i < gScenes.count; ++i) {
    if (gScenes.slots[i].playing) LogLine(format, gScenes.slots[i].file.scene.name, values...);
  }
}

void HandEachSceneOn(const uint32_t* record) {
  for (size_t part = 0; part < kMaxScenes; ++part) {
    SceneIdentity identity{};
    SceneState state{};
    // Null means the part was taken, an empty text is passed over silently, and other text is
    // logged as the reason. A refused part does not stop those after it.
    const char* why = TakeSceneRecord(record + part * kSceneRecordWords, identity, state);
    if (why == nullptr) {
      AddHandedOnScene(identity, state);
    } else if (why[0] != '\0') {
      LogScenePartIgnored(identity.key, why);
    }
  }
}

}  // namespace

void LogSceneHandedOn(const Scene& scene) { LogSceneLine(kRecordTaken, scene); }

void LogNoSceneHandedOn(const Scene& scene) { LogLine(kNoPart, scene.file.scene.name); }

void LogScenePartIgnored(const char* key, const char* why) { LogLine(kPartIgnored, key, why); }

void LeaveSceneRecord() {
  if (!gScenes.recordTaken) return;
  uint32_t words[kCampRecordWords] = {};
  size_t parts = 0;
  for (int32_t i = 0; i < gScenes.count; ++i) {
    const Scene& scene = gScenes.slots[i];
    if (!HoldsScene(scene.identity)) continue;
    // Parts are packed without gaps: if slot 0 holds no scene and slots 1 and 2 do, they become
    // parts 0 and 1, and the remaining words stay zero.
    PutSceneRecord(scene.identity, scene.state, words + parts++ * kSceneRecordWords);
  }
  if (!LeaveProcessRecord({kCampRecordVersion, gScenes.owner}, words, kCampRecordWords)) {
    LogForEachPlaying(kRecordNotLeft);
    return;
  }
  // A scene kept while its file does not read is handed on all the same, unnamed in the log.
  for (int32_t i = 0; i < gScenes.count; ++i) {
    if (gScenes.slots[i].playing) LogSceneLine(kRecordLeft, gScenes.slots[i]);
  }
}

bool TakeSceneRecordOnce(ModuleHandle module) {
  if (gScenes.recordTaken) return false;
  // Set before the attempt, so a failed take is not repeated at a later start.
  gScenes.recordTaken = true;
  gScenes.owner = ThisCopy(module);
  static uint32_t words[kCampRecordWords];
  RecordHeader found{};
  const RecordStatus status =
      TakeProcessRecord({kCampRecordVersion, gScenes.owner}, words, kCampRecordWords, &found);
  switch (status) {
    case RecordStatus::kRead:
      HandEachSceneOn(words);
      return true;
    case RecordStatus::kMissing:
      return true;
    case RecordStatus::kOtherVersion:
      // Reaches only slots already marked as playing, so the scenes must be read before this call.
      LogForEachPlaying(kRecordOtherVersion, found.version, kCampRecordVersion);
      return false;
    default:
      LogForEachPlaying(kPartIgnored, RecordStatusText(status));
      return false;
  }
}
