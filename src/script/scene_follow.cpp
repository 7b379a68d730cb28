#include "script/scene_follow.h"

#include <cstdio>
#include <cstring>

#include "runtime/folder_look.h"
#include "runtime/log.h"
#include "runtime/platform.h"
#include "scene/scene_replace.h"
#include "scene/scene_retire.h"
#include "script/follow_notice.h"
#include "script/read_scenes.h"
#include "script/scene_runs.h"
#include "script/scenes.h"
#include "settings/plugin_files.h"
#include "settings/settings.h"

namespace {

constexpr char kRemovedWhy[] = "its file was removed";
constexpr char kRenamedWhy[] = "its file now holds another scene";
constexpr char kTurnedOffWhy[] = "its file now holds a scene turned off";
constexpr char kFollowedNew[] =
    "scene \"%s\" read from %s, saved while the game runs: %d characters, %d prompts";
constexpr char kKeptAsItWas[] = "scene file %s saved with an error: the scene plays on as it was";
constexpr char kNoFreeSlot[] =
    "scene file %s is not played: %u scenes already play, the most there are";
// On screen, in words a player reads at a glance; the problem as the log words it.
constexpr char kScreenError[] = "%s: %s. The scene plays on as it was.";
constexpr char kScreenMended[] = "%s: mended, the scene plays again.";

// Out of the script's stack: a look holds three listings, and a scene file read to be held
// against its slot is a whole scene.
FolderLook gLook;
FolderChanges gChanges;
SceneFile gReadNow;
SceneIdentity gReadIdentity;
SceneState gNextState;
// The files whose last save did not read, by their names' keys, so that their mending is told.
uint32_t gBroken[kMaxFolderEntries];
size_t gBrokenCount;

bool IsBroken(uint32_t file) {
  for (size_t i = 0; i < gBrokenCount; ++i) {
    if (gBroken[i] == file) return true;
  }
  return false;
}

void SetBroken(uint32_t file, bool broken) {
  for (size_t i = 0; i < gBrokenCount; ++i) {
    if (gBroken[i] != file) continue;
    if (!broken) gBroken[i] = gBroken[--gBrokenCount];
    return;
  }
  if (broken && gBrokenCount < kMaxFolderEntries) gBroken[gBrokenCount++] = file;
}

// The slot of the scene last read from the file, never the camp's; -1 when none holds one.
int32_t SlotOfFile(uint32_t file) {
  for (int32_t i = kCampSlot + 1; i < gScenes.count; ++i) {
    const Scene& slot = gScenes.slots[i];
    if (HoldsScene(slot.identity) && slot.identity.sourceFile == file) return i;
  }
  return -1;
}

// The first slot a new scene may take: one a scene left, or the next; -1 when all are taken.
int32_t FreeSlot() {
  for (int32_t i = kCampSlot + 1; i < gScenes.count; ++i) {
    if (!gScenes.slots[i].playing && !HoldsScene(gScenes.slots[i].identity)) return i;
  }
  return gScenes.count < kMaxScenes ? gScenes.count : -1;
}

// The slot is left holding no scene; a later scene may take it.
void Retire(int32_t index, const char* why) {
  Scene& slot = gScenes.slots[index];
  RestartSceneRun(index);
  RetireScene(slot.identity, slot.state, why);
  slot.playing = false;
  slot.file.scene.name[0] = '\0';
}

void ShowOnScreen(const char* format, const char* shown, const char* problem) {
  char text[kMaxSceneMessageBytes + 128];
  std::snprintf(text, sizeof text, format, shown, problem);
  ShowNotice(text, TickCount32());
}

// The problem as the log words it, without the tail that says the scene is skipped (it is not:
// it plays on as it was) and the file's name, which the screen shows first.
void ShowProblem(const char* shown) {
  char problem[kMaxSceneMessageBytes];
  std::snprintf(problem, sizeof problem, "%s", FirstSceneProblem());
  if (char* tail = std::strstr(problem, "; scene ")) *tail = '\0';
  if (char* tail = std::strstr(problem, "; the scene is skipped")) *tail = '\0';
  const size_t nameSize = std::strlen(shown);
  const char* what = problem;
  if (std::strncmp(problem, shown, nameSize) == 0) what += nameSize;
  while (*what == ' ' || *what == ':') ++what;
  ShowOnScreen(kScreenError, shown, what);
}

// The scene of the file plays in the slot from the next tick: what the slot's scene was doing is
// abandoned first, then (replacing) what the save did not change is kept and the rest deleted.
void Play(int32_t index, const char* shown, bool replacing) {
  Scene& slot = gScenes.slots[index];
  RestartSceneRun(index);
  if (replacing) {
    ReplaceScene(slot.identity, slot.state, gReadNow.scene, gReadIdentity, gNextState);
  } else {
    gNextState = SceneState{};
  }
  // The same bytes read a second time, which reads as the first did: a scene's texts point into
  // its own file's store, so the reading held against the slot cannot be copied into it.
  if (!ReadLoadedScene(shown, slot.file, &slot)) return;
  slot.identity = gReadIdentity;
  slot.state = gNextState;
  slot.playing = true;
  if (index == gScenes.count) ++gScenes.count;
}

void FollowSavedFile(const FolderEntry& entry) {
  char shown[kMaxSceneFileNameBytes + 1];
  const bool loaded = LoadSceneFileBytes(SceneFolderPath(), entry, shown, sizeof shown);
  const uint32_t file = SourceFileKey(shown);
  int32_t index = SlotOfFile(file);
  const Scene* except = index >= 0 ? &gScenes.slots[index] : nullptr;
  if (!loaded || !ReadLoadedScene(shown, gReadNow, except)) {
    if (index >= 0) LogLine(kKeptAsItWas, shown);
    SetBroken(file, true);
    ShowProblem(shown);
    return;
  }
  const SceneDefinition& scene = gReadNow.scene;
  if (SceneTurnedOff(gSettings, scene.name)) {
    LogSceneTurnedOff(scene.name, shown);
    if (index >= 0) Retire(index, kTurnedOffWhy);
    return;
  }
  IdentifyScene(scene, gReadNow.talk.promptCount, shown, gReadIdentity);
  if (index >= 0 && std::strcmp(gScenes.slots[index].identity.key, gReadIdentity.key) != 0) {
    Retire(index, kRenamedWhy);
  }
  const bool mended = IsBroken(file);
  SetBroken(file, false);
  const bool replacing = index >= 0 && HoldsScene(gScenes.slots[index].identity);
  if (!replacing) {
    index = FreeSlot();
    if (index < 0) {
      LogLine(kNoFreeSlot, shown, static_cast<unsigned>(kMaxScenes));
      return;
    }
    LogLine(kFollowedNew, scene.name, shown, static_cast<int>(scene.characterCount),
            static_cast<int>(gReadNow.talk.promptCount));
  }
  Play(index, shown, replacing);
  if (mended) ShowOnScreen(kScreenMended, shown, "");
}

void FollowRemovedFile(const FolderEntry& entry) {
  char shown[kMaxSceneFileNameBytes + 1];
  ShowFileName(entry.name, shown, sizeof shown);
  const uint32_t file = SourceFileKey(shown);
  SetBroken(file, false);
  const int32_t index = SlotOfFile(file);
  if (index >= 0) Retire(index, kRemovedWhy);
}

}  // namespace

void StartFollowingSceneFolder() {
  gBrokenCount = 0;
  // A scene kept while its file did not read at this start: its mending is told too.
  for (int32_t i = kCampSlot + 1; i < gScenes.count; ++i) {
    const Scene& slot = gScenes.slots[i];
    if (HoldsScene(slot.identity) && !slot.playing) SetBroken(slot.identity.sourceFile, true);
  }
  const FolderListing& atStart = SceneFolderAtStart();
  if (!gSettings.watchScenes || SceneFolderPath() == nullptr ||
      atStart.status == FolderListStatus::kUnreadable) {
    StopFolderLook(gLook);
    return;
  }
  StartFolderLook(gLook, atStart, TickCount32());
}

void FollowSceneFolder(uint32_t now) {
  DrawNoticeThisFrame(now);
  if (!FolderLookDue(gLook, now)) return;
  LookAtFolder(gLook, SceneFolderPath(), CAMP_PATH(".toml"), now, gChanges);
  for (size_t i = 0; i < gChanges.count; ++i) {
    const FolderChangeEntry& change = gChanges.entries[i];
    if (change.change == FolderChange::kRemoved) {
      FollowRemovedFile(change.file);
    } else {
      FollowSavedFile(change.file);
    }
  }
}
