#include "script/scene_roster.h"

#include <cstring>
#include <iterator>

#include "runtime/log.h"
#include "runtime/platform_files.h"
#include "scene/record_part.h"
#include "scene/scene_retire.h"
#include "script/scene_record.h"
#include "script/scenes.h"
#include "settings/settings.h"

namespace {

// What this start made of a scene known before it.
enum class Found : uint8_t {
  kPlaying,      // read and left on
  kTurnedOff,    // read and turned off (the camp), or not read because the settings turn it off
  kFileNotRead,  // the file it was read from is listed but did not read, or the folder not listed
  kGone,         // nothing read under its key: its file removed, or the scene renamed
};

enum class Same : uint8_t { kAny, kYes, kNo };

enum class Response : uint8_t {
  kGoOn,                 // the same scene: a reload, a restart, a loaded save
  kRetireAndBuildAnew,   // its definition changed: its old self goes first
  kRetire,               // it is not to play
  kKeepDeletingPrompts,  // kept as it stands for its file to be mended; nobody handles its prompts
};

// One situation and what it leads to. The rows are read in order; the first that fits applies.
struct RosterRule {
  Found found;
  Same fingerprint;  // the definition read now against the one the state was built from
  Response response;
  const char* why;  // for the log of a retirement
};

constexpr RosterRule kRosterRules[] = {
    {Found::kPlaying, Same::kYes, Response::kGoOn, ""},
    {Found::kPlaying, Same::kNo, Response::kRetireAndBuildAnew, "its definition changed"},
    {Found::kTurnedOff, Same::kAny, Response::kRetire, "turned off"},
    {Found::kFileNotRead, Same::kAny, Response::kKeepDeletingPrompts, ""},
    {Found::kGone, Same::kAny, Response::kRetire, "no scene of its name is read"},
};

const RosterRule& RuleFor(Found found, bool sameFingerprint) {
  for (const RosterRule& rule : kRosterRules) {
    if (rule.found != found) continue;
    if (rule.fingerprint == Same::kAny || (rule.fingerprint == Same::kYes) == sameFingerprint) {
      return rule;
    }
  }
  return kRosterRules[std::size(kRosterRules) - 1];
}

constexpr char kKept[] =
    "scene \"%s\" not read this time: what it made stays as it stands until its file reads "
    "again; %d prompts deleted, as nothing handles them";
constexpr char kNoRoomToKeep[] = "no slot left to keep it";

struct KnownScene {
  SceneIdentity identity;
  SceneState state;
  bool handedOn;  // from the record of an earlier load, not from this load's last start
};

// Out of the script's stack.
KnownScene gKnown[kMaxScenes];
int32_t gKnownCount;
uint32_t gFilesNotRead[kMaxFolderEntries];
size_t gFilesNotReadCount;
bool gFolderNotRead;

void AddKnown(const SceneIdentity& identity, const SceneState& state, bool handedOn) {
  if (gKnownCount >= kMaxScenes) return;
  gKnown[gKnownCount++] = KnownScene{identity, state, handedOn};
}

bool SameFingerprint(const SceneIdentity& a, const SceneIdentity& b) {
  return a.fingerprint[0] == b.fingerprint[0] && a.fingerprint[1] == b.fingerprint[1];
}

// The slot of the scene read now under the key; nullptr when none is. The slots after the
// scenes read hold scenes kept while their files do not read, with no definition.
Scene* SlotOf(const char* key, int32_t readCount) {
  for (int32_t i = 0; i < readCount; ++i) {
    char slotKey[kMaxSceneNameBytes + 1];
    FoldSceneName(gScenes.slots[i].file.scene.name, slotKey);
    if (std::strcmp(slotKey, key) == 0) return &gScenes.slots[i];
  }
  return nullptr;
}

bool FileNotRead(uint32_t sourceFile) {
  if (gFolderNotRead) return true;
  for (size_t i = 0; i < gFilesNotReadCount; ++i) {
    if (gFilesNotRead[i] == sourceFile) return true;
  }
  return false;
}

Found WhatBecameOf(const KnownScene& known, const Scene* slot) {
  if (slot != nullptr) return slot->playing ? Found::kPlaying : Found::kTurnedOff;
  if (SceneTurnedOff(gSettings, known.identity.key)) return Found::kTurnedOff;
  if (FileNotRead(known.identity.sourceFile)) return Found::kFileNotRead;
  return Found::kGone;
}

// The scene read into the slot goes on with what it built. A part of the record whose steps do
// not fit the very definition it was built from is damaged, and the scene starts afresh.
void GoOn(KnownScene& known, Scene& slot) {
  if (const char* why = StepsBeyondRoutines(slot.file.scene, known.state)) {
    LogScenePartIgnored(known.identity.key, why);
    return;
  }
  // The identity stays the one just read: the same definition, perhaps from a renamed file.
  slot.state = known.state;
  if (known.handedOn) LogSceneHandedOn(slot);
}

void KeepWhileNotRead(KnownScene& known) {
  if (gScenes.count >= kMaxScenes) {
    RetireScene(known.identity, known.state, kNoRoomToKeep);
    return;
  }
  LogLine(kKept, known.identity.key, DeleteStoredPrompts(known.state));
  Scene& slot = gScenes.slots[gScenes.count++];
  slot.file.scene.name[0] = '\0';  // no definition was read
  slot.identity = known.identity;
  slot.state = known.state;
  slot.playing = false;
}

void Settle(KnownScene& known, int32_t readCount) {
  Scene* slot = SlotOf(known.identity.key, readCount);
  const bool sameFingerprint = slot != nullptr && SameFingerprint(known.identity, slot->identity);
  const RosterRule& rule = RuleFor(WhatBecameOf(known, slot), sameFingerprint);
  switch (rule.response) {
    case Response::kGoOn:
      GoOn(known, *slot);
      break;
    case Response::kRetireAndBuildAnew:
    case Response::kRetire:
      RetireScene(known.identity, known.state, rule.why);
      break;
    case Response::kKeepDeletingPrompts:
      KeepWhileNotRead(known);
      break;
  }
  // Its part of the record was taken, whatever became of it: the log has said so.
  if (slot != nullptr && slot->playing) slot->state.life.handedOn = known.handedOn;
}

}  // namespace

void SetAsideRoster() {
  gKnownCount = 0;
  gFilesNotReadCount = 0;
  gFolderNotRead = false;
  for (Scene& slot : gScenes.slots) {
    slot.playing = false;
    if (!HoldsScene(slot.identity)) continue;
    AddKnown(slot.identity, slot.state, false);
    slot.identity = SceneIdentity{};
    slot.state = SceneState{};
  }
  gScenes.count = 0;
}

void AddHandedOnScene(const SceneIdentity& identity, const SceneState& state) {
  AddKnown(identity, state, true);
}

void NoteFileNotRead(const char* shownName) {
  if (gFilesNotReadCount < kMaxFolderEntries) {
    gFilesNotRead[gFilesNotReadCount++] = SourceFileKey(shownName);
  }
}

void NoteFolderNotRead() { gFolderNotRead = true; }

void SettleRoster(bool tellRecord) {
  // The identity of each scene as read now, to be held against the one it had.
  const int32_t readCount = gScenes.count;
  for (int32_t i = 0; i < readCount; ++i) {
    Scene& slot = gScenes.slots[i];
    IdentifyScene(slot.file.scene, slot.file.talk.promptCount, slot.file.fileName, slot.identity);
  }
  for (int32_t i = 0; i < gKnownCount; ++i) {
    Settle(gKnown[i], readCount);
  }
  gKnownCount = 0;
  for (int32_t i = 0; i < readCount; ++i) {
    Scene& slot = gScenes.slots[i];
    if (!slot.playing) {
      slot.identity = SceneIdentity{};  // the camp turned off: nothing of it is known
      continue;
    }
    if (tellRecord && !slot.state.life.handedOn) LogNoSceneHandedOn(slot);
  }
}
