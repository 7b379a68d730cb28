#include "script/read_scenes.h"

#include "runtime/log.h"
#include "runtime/platform_files.h"
#include "runtime/plugin_files.h"
#include "runtime/settings.h"
#include "script/camp_settings.h"
#include "script/scenes.h"

namespace {

// Out of the script's stack: a file with many errors fills many long lines, a listing holds
// 64 names of up to 255 units, and a scene file may be 64 KiB.
SceneMessages gSceneMessages;
FolderListing gSceneListing;
char gSceneBytes[kMaxSceneFileBytes + 1];
PathChar gScenePath[kMaxPathChars];

constexpr char kFolderUnreadable[] = "the scenes folder %s cannot be listed (error %u)";
constexpr char kFolderNotListed[] = "%u more scene files in %s are not read (at most %u are)";
constexpr char kFileUnreadable[] = "scene file %s cannot be read (error %u); the scene is skipped";
constexpr char kFileTooLarge[] = "scene file %s is larger than %u bytes; the scene is skipped";
constexpr char kNoRoom[] = "scene file %s is not read: %u scenes already play, the most there are";
constexpr char kSceneOff[] = "scene %s of %s is turned off by [Scenes] Off";

void LogSceneMessages() {
  for (int i = 0; i < gSceneMessages.count; ++i) LogLine("%s", gSceneMessages.lines[i]);
}

void CopyName(const char* name, char* out) {
  size_t i = 0;
  for (; i < kMaxSceneNameBytes && name[i] != '\0'; ++i) out[i] = name[i];
  out[i] = '\0';
}

bool SameName(const char* a, const char* b) {
  size_t i = 0;
  while (a[i] != '\0' && a[i] == b[i]) ++i;
  return a[i] == b[i];
}

bool NameIsFree(const SceneFile& candidate) {
  for (int32_t i = 0; i < gScenes.count; ++i) {
    if (!AcceptSceneName(&gScenes.slots[i].file, 1, candidate, gSceneMessages)) return false;
  }
  return true;
}

// The file's bytes in gSceneBytes; false, told in the log, when they cannot all be had.
bool ReadSceneBytes(const char* shown, size_t* size) {
  const FileReadResult read =
      ReadFileUpTo(gScenePath, reinterpret_cast<uint8_t*>(gSceneBytes), kMaxSceneFileBytes + 1);
  if (read.status == FileReadStatus::kCut || read.size > kMaxSceneFileBytes) {
    LogLine(kFileTooLarge, shown, static_cast<unsigned>(kMaxSceneFileBytes));
    return false;
  }
  if (read.status != FileReadStatus::kRead) {
    LogLine(kFileUnreadable, shown, read.error);
    return false;
  }
  *size = read.size;
  return true;
}

// One modder's scene file: read into the next slot when it reads, its name is free and the
// settings leave it on.
void ReadFolderScene(const PathChar* folder, const FolderEntry& entry) {
  char shown[kMaxFolderEntryNameChars * 3 + 1];
  PathToUtf8(entry.name, shown, sizeof shown);
  if (gScenes.count >= kMaxScenes) {
    LogLine(kNoRoom, shown, static_cast<unsigned>(kMaxScenes));
    return;
  }
  size_t size = 0;
  if (!PathInFolder(folder, entry.name, gScenePath, kMaxPathChars)) {
    LogLine(kFileUnreadable, shown, 0u);
    return;
  }
  if (!ReadSceneBytes(shown, &size)) return;
  Scene& slot = gScenes.slots[gScenes.count];
  char heldName[kMaxSceneNameBytes + 1];
  CopyName(slot.file.scene.name, heldName);
  gSceneMessages.count = 0;
  if (!ReadSceneFile(gSceneBytes, size, shown, slot.file, gSceneMessages) ||
      !NameIsFree(slot.file)) {
    LogSceneMessages();
    return;
  }
  if (SceneTurnedOff(gSettings, slot.file.scene.name)) {
    LogLine(kSceneOff, slot.file.scene.name, shown);
    return;
  }
  // The folder changed since the last start: the slot's state was another scene's.
  if (!SameName(heldName, slot.file.scene.name)) slot.state = SceneState{};
  slot.playing = true;
  ++gScenes.count;
}

// The modders' scenes in the folder beside the plugin, in the listing's order.
void ReadFolderScenes() {
  const PathChar* folder = SceneFolderPath();
  if (folder == nullptr) return;
  ListFilesInFolder(folder, CAMP_PATH(".toml"), gSceneListing);
  if (gSceneListing.status == FolderListStatus::kMissing) return;
  if (gSceneListing.status == FolderListStatus::kUnreadable) {
    LogLine(kFolderUnreadable, SceneFolderShown(), gSceneListing.error);
    return;
  }
  for (size_t i = 0; i < gSceneListing.count; ++i) {
    ReadFolderScene(folder, gSceneListing.entries[i]);
  }
  if (gSceneListing.notListed > 0) {
    LogLine(kFolderNotListed, static_cast<unsigned>(gSceneListing.notListed), SceneFolderShown(),
            static_cast<unsigned>(kMaxFolderEntries));
  }
}

}  // namespace

void ReadScenes() {
  Scene& camp = gScenes.slots[kCampSlot];
  // A test of every build reads the built-in camp, so only a broken build gets here without it;
  // such a plugin says why and plays nothing.
  if (!ReadSceneFile(BuiltInSceneText(), BuiltInSceneSize(), kBuiltInSceneFileName, camp.file,
                     gSceneMessages)) {
    LogSceneMessages();
    gScenes.count = 0;
    return;
  }
  ApplySettingsToCamp(camp);
  // The camp keeps its slot when it is turned off, so its part of the record is handed on.
  camp.playing = CampTurnedOn(gSettings);
  gScenes.count = 1;
  ReadFolderScenes();
}
