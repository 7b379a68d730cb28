#include "scene/camp_record.h"

#include <cstddef>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "runtime/log.h"
#include "runtime/process_record.h"
#include "scene/camp_life.h"
#include "scene/routines.h"
#include "scene/scene_state.h"

namespace {

// What a word of the record means, and so which values make sense in it.
enum class Meaning : uint8_t {
  kAny,   // a handle or a clock reading: any number may be one
  kFlag,  // 0 or 1
  kStep,  // an index into its routine's table of states
};

// One word of the record: where it lies in SceneState and what it may hold.
struct RecordField {
  const char* name;  // for the log
  size_t offset;
  size_t size;
  size_t align;
  Meaning meaning;
  const Routine* routine;  // kStep: the routine whose states the step counts
};

#define CAMP_RECORD_FIELD(member, meaning, routine)                                       \
  RecordField {                                                                           \
#member, offsetof(SceneState, member), sizeof(SceneState::member),                    \
        alignof(std::remove_reference_t <decltype(SceneState::member)>), meaning, routine \
  }
#define CAMP_RECORD_WORD(member) CAMP_RECORD_FIELD(member, Meaning::kAny, nullptr)
#define CAMP_RECORD_FLAG(member) CAMP_RECORD_FIELD(member, Meaning::kFlag, nullptr)
#define CAMP_RECORD_STEP(member, routine) CAMP_RECORD_FIELD(member, Meaning::kStep, &routine)

// Every field of SceneState, in its order; each element of an array is a field of its own.
constexpr RecordField kRecordFields[] = {
    CAMP_RECORD_WORD(sadie),
    CAMP_RECORD_WORD(dog),
    CAMP_RECORD_WORD(horse),
    CAMP_RECORD_WORD(wolf),
    CAMP_RECORD_WORD(campObjects[0]),
    CAMP_RECORD_WORD(campObjects[1]),
    CAMP_RECORD_WORD(campObjects[2]),
    CAMP_RECORD_WORD(campObjects[3]),
    CAMP_RECORD_WORD(campObjects[4]),
    CAMP_RECORD_WORD(promptLongTime),
    CAMP_RECORD_WORD(promptChat),
    CAMP_RECORD_WORD(promptFlirt),
    CAMP_RECORD_WORD(promptGoodbye),
    CAMP_RECORD_WORD(promptEmpathy),
    CAMP_RECORD_WORD(promptGreet),
    CAMP_RECORD_WORD(promptSeduce),
    CAMP_RECORD_FLAG(sceneSpawned),
    CAMP_RECORD_FLAG(firePropsetSpawned),
    CAMP_RECORD_FLAG(hangPropsetSpawned),
    CAMP_RECORD_FLAG(sadieAtLastGate),
    CAMP_RECORD_FLAG(campRebuilt),
    CAMP_RECORD_STEP(sadieStep, kSadieRoutine),
    CAMP_RECORD_STEP(dogStep, kDogRoutine),
    CAMP_RECORD_STEP(wolfStep, kWolfRoutine),
    CAMP_RECORD_STEP(horseStep, kHorseRoutine),
    CAMP_RECORD_WORD(lastStepTick),
};

#undef CAMP_RECORD_STEP
#undef CAMP_RECORD_FLAG
#undef CAMP_RECORD_WORD
#undef CAMP_RECORD_FIELD

constexpr size_t kRecordWords = std::size(kRecordFields);
static_assert(kRecordWords <= kMaxRecordWords);

// A value that converts to whatever a member of SceneState is: SceneState{AnyValue...} compiles
// with as many as it has members (an array's elements each counted, by brace elision), and no
// more.
struct AnyValue {
  template <typename T>
  constexpr operator T() const {
    return T{};
  }
};

template <size_t... Index>
constexpr bool InitialisableWith(std::index_sequence<Index...>) {
  return requires { SceneState{(static_cast<void>(Index), AnyValue{})...}; };
}

// A member added to SceneState without its row here is caught, wherever it lies, padding
// included: the members are counted, and the rows must lie end to end, apart only by what
// alignment asks.
static_assert(InitialisableWith(std::make_index_sequence<kRecordWords>{}) &&
                  !InitialisableWith(std::make_index_sequence<kRecordWords + 1>{}),
              "SceneState has a member with no row in kRecordFields");

constexpr size_t AlignUp(size_t at, size_t align) { return (at + align - 1) / align * align; }

constexpr bool RowsCoverSceneState() {
  size_t end = 0;
  for (const RecordField& field : kRecordFields) {
    if (field.size != 1 && field.size != 4) return false;
    if (field.offset != AlignUp(end, field.align)) return false;
    end = field.offset + field.size;
  }
  return AlignUp(end, alignof(SceneState)) == sizeof(SceneState);
}
static_assert(RowsCoverSceneState(), "kRecordFields does not follow SceneState's layout");

// The version is the layout: the FNV-1a hash of each row's place, size and meaning, so a record
// whose words mean something else is refused as of another version.
constexpr uint32_t LayoutVersion() {
  uint32_t hash = 0x811C9DC5u;
  for (const RecordField& field : kRecordFields) {
    for (size_t part : {field.offset, field.size, static_cast<size_t>(field.meaning)}) {
      hash = (hash ^ static_cast<uint32_t>(part)) * 0x01000193u;
    }
  }
  return hash;
}
constexpr uint32_t kCampRecordVersion = LayoutVersion();

uint32_t FieldValue(const SceneState& scene, const RecordField& field) {
  const auto* at = reinterpret_cast<const unsigned char*>(&scene) + field.offset;
  if (field.size == 1) return *at;
  uint32_t value = 0;
  std::memcpy(&value, at, sizeof value);
  return value;
}

void SetFieldValue(SceneState& scene, const RecordField& field, uint32_t value) {
  auto* at = reinterpret_cast<unsigned char*>(&scene) + field.offset;
  if (field.size == 1) {
    *at = static_cast<unsigned char>(value);
  } else {
    std::memcpy(at, &value, sizeof value);
  }
}

// The number of values that make sense in the field, 0 for any.
uint32_t ValuesAllowed(const RecordField& field) {
  switch (field.meaning) {
    case Meaning::kFlag:
      return 2;
    case Meaning::kStep:
      return static_cast<uint32_t>(field.routine->stateCount);
    case Meaning::kAny:
      break;
  }
  return 0;
}

// The first word that makes no sense in its field; nullptr when all do.
const RecordField* FirstSenselessField(const uint32_t* words) {
  for (size_t i = 0; i < kRecordWords; ++i) {
    const uint32_t allowed = ValuesAllowed(kRecordFields[i]);
    if (allowed != 0 && words[i] >= allowed) return &kRecordFields[i];
  }
  return nullptr;
}

constexpr char kRecordLeft[] =
    "camp left for the next load of the plugin (Sadie ped %u, set up: %s)";
constexpr char kRecordNotLeft[] = "the camp could not be left for the next load of the plugin";
constexpr char kRecordTaken[] =
    "camp of the earlier load of the plugin found: going on with it (Sadie ped %u, set up: %s)";
constexpr char kNoRecord[] = "no camp left by an earlier load of the plugin in this game";
constexpr char kRecordIgnored[] = "camp left by an earlier load of the plugin ignored: %s";
constexpr char kRecordOtherVersion[] =
    "camp left by an earlier load of the plugin ignored: it is of version %08X, this plugin "
    "reads version %08X";
constexpr char kRecordSenseless[] =
    "camp left by an earlier load of the plugin ignored: its %s is %u, where only 0 to %u make "
    "sense";

const char* YesNo(uint8_t flag) { return flag ? "yes" : "no"; }

}  // namespace

void LeaveCampRecord() {
  if (!gCampLife.recordTaken) return;
  uint32_t words[kRecordWords];
  for (size_t i = 0; i < kRecordWords; ++i) words[i] = FieldValue(gScene, kRecordFields[i]);
  if (LeaveProcessRecord({kCampRecordVersion, gCampLife.owner}, words, kRecordWords)) {
    LogLine(kRecordLeft, gScene.sadie, YesNo(gScene.sceneSpawned));
  } else {
    LogLine(kRecordNotLeft);
  }
}

bool TakeCampRecordOnce(ModuleHandle module) {
  if (gCampLife.recordTaken) return false;
  gCampLife.recordTaken = true;
  gCampLife.owner = ThisCopy(module);
  uint32_t words[kRecordWords];
  RecordHeader found{};
  const RecordStatus status =
      TakeProcessRecord({kCampRecordVersion, gCampLife.owner}, words, kRecordWords, &found);
  switch (status) {
    case RecordStatus::kRead:
      break;
    case RecordStatus::kMissing:
      LogLine(kNoRecord);
      return false;
    case RecordStatus::kOtherVersion:
      LogLine(kRecordOtherVersion, found.version, kCampRecordVersion);
      return false;
    default:
      LogLine(kRecordIgnored, RecordStatusText(status));
      return false;
  }
  if (const RecordField* field = FirstSenselessField(words)) {
    LogLine(kRecordSenseless, field->name, words[field - kRecordFields], ValuesAllowed(*field) - 1);
    return false;
  }
  for (size_t i = 0; i < kRecordWords; ++i) SetFieldValue(gScene, kRecordFields[i], words[i]);
  LogLine(kRecordTaken, gScene.sadie, YesNo(gScene.sceneSpawned));
  return true;
}
