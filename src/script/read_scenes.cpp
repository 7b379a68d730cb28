#include "script/read_scenes.h"

#include "runtime/log.h"
#include "runtime/platform_files.h"
#include "scene_file/shown_text.h"
#include "script/camp_settings.h"
#include "script/scene_roster.h"
#include "script/scenes.h"
#include "settings/plugin_files.h"
#include "settings/settings.h"

namespace {

// Out of the script's stack: a file with many errors fills many long lines, a listing holds
// 64 names of up to 255 units, and a scene file may be 64 KiB.
SceneMessages gSceneMessages;
FolderListing gSceneListing;
char gSceneBytes[kMaxSceneFileBytes + 1];
PathChar gScenePath[kMaxPathChars];

constexpr char kNoFolder[] = "no scenes folder at %s: the built-in camp is the only scene";
constexpr char kFolderUnreadable[] = "the scenes folder %s cannot be listed (error %u)";
constexpr char kFolderListed[] = "scenes folder %s: %u scene files";
constexpr char kFolderNotListed[] = "%u more scene files in %s are not read (at most %u are)";
constexpr char kFileUnreadable[] = "scene file %s cannot be read (error %u); the scene is skipped";
constexpr char kFileTooLarge[] = "scene file %s is larger than %u bytes; the scene is skipped";
constexpr char kNoRoom[] = "scene file %s is not read: %u scenes already play, the most there are";
constexpr char kSceneOff[] = "scene \"%s\" of %s is turned off by [Scenes] Off";
constexpr char kSceneRead[] = "scene \"%s\" read from %s: %d characters, %d prompts";
constexpr char kNothingPlays[] = "no scene to play: the script calls nothing in the game";

void LogSceneMessages() {
  for (int i = 0; i < gSceneMessages.count; ++i) LogLine("%s", gSceneMessages.lines[i]);
}

bool NameIsFree(const SceneFile& candidate) {
  for (int32_t i = 0; i < gScenes.count; ++i) {
    if (!AcceptSceneName(&gScenes.slots[i].file, 1, candidate, gSceneMessages)) return false;
  }
  return true;
}

// The file's name as the log shows it: a byte that is not printable UTF-8 as \xNN, so a name
// made to look like other log lines or to hold control characters cannot forge or break them.
void ShowFileName(const PathChar* name, char* shown, size_t capacity) {
  char utf8[kMaxFolderEntryNameChars * 3 + 1];
  PathToUtf8(name, utf8, sizeof utf8);
  shown[0] = '\0';
  AppendPrintable(shown, capacity, utf8);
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
  char shown[kMaxSceneFileNameBytes + 1];
  ShowFileName(entry.name, shown, sizeof shown);
  // A file listed but not read keeps the scene it held before, if any, as it stands.
  if (gScenes.count >= kMaxScenes) {
    LogLine(kNoRoom, shown, static_cast<unsigned>(kMaxScenes));
    NoteFileNotRead(shown);
    return;
  }
  size_t size = 0;
  if (!PathInFolder(folder, entry.name, gScenePath, kMaxPathChars)) {
    LogLine(kFileUnreadable, shown, 0u);
    NoteFileNotRead(shown);
    return;
  }
  if (!ReadSceneBytes(shown, &size)) {
    NoteFileNotRead(shown);
    return;
  }
  Scene& slot = gScenes.slots[gScenes.count];
  gSceneMessages.count = 0;
  if (!ReadSceneFile(gSceneBytes, size, shown, slot.file, gSceneMessages) ||
      !NameIsFree(slot.file)) {
    LogSceneMessages();
    NoteFileNotRead(shown);
    return;
  }
  const SceneDefinition& definition = slot.file.scene;
  if (SceneTurnedOff(gSettings, definition.name)) {
    LogLine(kSceneOff, definition.name, shown);
    return;
  }
  slot.playing = true;
  ++gScenes.count;
  LogLine(kSceneRead, definition.name, shown, static_cast<int>(definition.characterCount),
          static_cast<int>(slot.file.talk.promptCount));
}

// The modders' scenes in the folder beside the plugin, in the listing's order.
void ReadFolderScenes() {
  const PathChar* folder = SceneFolderPath();
  if (folder == nullptr) return;
  ListFilesInFolder(folder, CAMP_PATH(".toml"), gSceneListing);
  if (gSceneListing.status == FolderListStatus::kMissing) {
    LogLine(kNoFolder, SceneFolderShown());
    return;
  }
  if (gSceneListing.status == FolderListStatus::kUnreadable) {
    LogLine(kFolderUnreadable, SceneFolderShown(), gSceneListing.error);
    NoteFolderNotRead();
    return;
  }
  LogLine(kFolderListed, SceneFolderShown(),
          static_cast<unsigned>(gSceneListing.count + gSceneListing.notListed));
  for (size_t i = 0; i < gSceneListing.count; ++i) {
    ReadFolderScene(folder, gSceneListing.entries[i]);
  }
  if (gSceneListing.notListed > 0) {
    LogLine(kFolderNotListed, static_cast<unsigned>(gSceneListing.notListed), SceneFolderShown(),
            static_cast<unsigned>(kMaxFolderEntries));
  }
}

bool AnyScenePlays() {
  for (int32_t i = 0; i < gScenes.count; ++i) {
    if (gScenes.slots[i].playing) return true;
  }
  return false;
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
  camp.file.scene.builtIn = true;
  ApplySettingsToCamp(camp);
  // The camp keeps its slot when it is turned off, so its part of the record is handed on.
  camp.playing = CampTurnedOn(gSettings);
  gScenes.count = 1;
  ReadFolderScenes();
  if (!AnyScenePlays()) LogLine(kNothingPlays);
}
