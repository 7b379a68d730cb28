#include "scene/camp_record.h"

#include <iterator>
#include <type_traits>

#include "runtime/log.h"
#include "runtime/process_record.h"
#include "scene/camp_life.h"
#include "scene/scene_state.h"

namespace {

// One word of the record: how it is read from SceneState and written back.
struct RecordField {
  uint32_t (*get)(const SceneState&);
  void (*set)(SceneState&, uint32_t);
};

template <auto Field>
constexpr RecordField Word() {
  using Value = std::remove_cvref_t<decltype(SceneState{}.*Field)>;
  return {[](const SceneState& scene) { return static_cast<uint32_t>(scene.*Field); },
          [](SceneState& scene, uint32_t word) { scene.*Field = static_cast<Value>(word); }};
}

template <int Index>
constexpr RecordField ObjectWord() {
  static_assert(Index < kCampObjectCount);
  return {[](const SceneState& scene) { return scene.campObjects[Index]; },
          [](SceneState& scene, uint32_t word) { scene.campObjects[Index] = word; }};
}

// Every field of SceneState, in its order.
constexpr RecordField kRecordFields[] = {
    Word<&SceneState::sadie>(),
    Word<&SceneState::dog>(),
    Word<&SceneState::horse>(),
    Word<&SceneState::wolf>(),
    ObjectWord<0>(),
    ObjectWord<1>(),
    ObjectWord<2>(),
    ObjectWord<3>(),
    ObjectWord<4>(),
    Word<&SceneState::promptLongTime>(),
    Word<&SceneState::promptChat>(),
    Word<&SceneState::promptFlirt>(),
    Word<&SceneState::promptGoodbye>(),
    Word<&SceneState::promptEmpathy>(),
    Word<&SceneState::promptGreet>(),
    Word<&SceneState::promptSeduce>(),
    Word<&SceneState::sceneSpawned>(),
    Word<&SceneState::firePropsetSpawned>(),
    Word<&SceneState::hangPropsetSpawned>(),
    Word<&SceneState::sadieStep>(),
    Word<&SceneState::dogStep>(),
    Word<&SceneState::wolfStep>(),
    Word<&SceneState::horseStep>(),
    Word<&SceneState::lastStepTick>(),
};
constexpr size_t kRecordWords = std::size(kRecordFields);
static_assert(kRecordWords <= kMaxRecordWords);
// A field added to SceneState must be added to kRecordFields, and kCampRecordVersion raised.
static_assert(sizeof(SceneState) == 88, "SceneState changed: update kRecordFields and the version");

constexpr char kRecordLeft[] =
    "camp left for the next load of the plugin (Sadie ped %u, set up: %s)";
constexpr char kRecordNotLeft[] = "the camp could not be left for the next load of the plugin";
constexpr char kRecordTaken[] =
    "camp of the earlier load of the plugin found: going on with it (Sadie ped %u, set up: %s)";
constexpr char kNoRecord[] = "no camp left by an earlier load of the plugin in this game";
constexpr char kRecordIgnored[] = "camp left by an earlier load of the plugin ignored: %s";
constexpr char kRecordOtherVersion[] =
    "camp left by an earlier load of the plugin ignored: it is of version %u, this plugin reads "
    "version %u";

const char* YesNo(uint8_t flag) { return flag ? "yes" : "no"; }

}  // namespace

void LeaveCampRecord() {
  if (!gCampLife.recordTaken) return;
  uint32_t words[kRecordWords];
  for (size_t i = 0; i < kRecordWords; ++i) words[i] = kRecordFields[i].get(gScene);
  if (LeaveProcessRecord(kCampRecordVersion, words, kRecordWords)) {
    LogLine(kRecordLeft, gScene.sadie, YesNo(gScene.sceneSpawned));
  } else {
    LogLine(kRecordNotLeft);
  }
}

void TakeCampRecordOnce() {
  if (gCampLife.recordTaken) return;
  gCampLife.recordTaken = true;
  uint32_t words[kRecordWords];
  uint32_t foundVersion = 0;
  const RecordStatus status =
      TakeProcessRecord(kCampRecordVersion, words, kRecordWords, &foundVersion);
  switch (status) {
    case RecordStatus::kRead:
      for (size_t i = 0; i < kRecordWords; ++i) kRecordFields[i].set(gScene, words[i]);
      LogLine(kRecordTaken, gScene.sadie, YesNo(gScene.sceneSpawned));
      return;
    case RecordStatus::kMissing:
      LogLine(kNoRecord);
      return;
    case RecordStatus::kOtherVersion:
      LogLine(kRecordOtherVersion, foundVersion, kCampRecordVersion);
      return;
    default:
      LogLine(kRecordIgnored, RecordStatusText(status));
      return;
  }
}
