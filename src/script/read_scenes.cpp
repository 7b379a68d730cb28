#include "script/read_scenes.h"

#include <cstdio>

#include "game/natives.h"
#include "runtime/log.h"
#include "runtime/platform_files.h"
#include "scene_file/shown_text.h"
#include "script/camp_settings.h"
#include "script/scene_roster.h"
#include "script/scenes.h"
#include "settings/plugin_files.h"
#include "settings/settings.h"
#include "text/languages.h"

namespace {

// Out of the script's stack: a file with many errors fills many long lines, a listing holds
// 64 names of up to 255 units, and a scene file may be 64 KiB.
SceneMessages gSceneMessages;
FolderListing gSceneListing;
char gSceneBytes[kMaxSceneFileBytes + 1];
PathChar gScenePath[kMaxPathChars];
size_t gSceneSize;
char gFirstProblem[kMaxSceneMessageBytes];

// The game's language, asked once a start, and only once a file is met that writes a text as a
// table of languages: a start whose scenes write none (the built-in camp's) never asks.
struct StartLanguage {
  bool asked;
  int32_t code;
};
StartLanguage gLanguage;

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
  if (gSceneMessages.count > 0) {
    std::snprintf(gFirstProblem, sizeof gFirstProblem, "%s", gSceneMessages.lines[0]);
  }
}

// A problem of the file as a whole: in the log, and the first problem.
template <typename... Values>
void LogFileProblem(const char* format, Values... values) {
  LogLine(format, values...);
  std::snprintf(gFirstProblem, sizeof gFirstProblem, format, values...);
}

bool NameIsFree(const SceneFile& candidate, const Scene* except) {
  for (int32_t i = 0; i < gScenes.count; ++i) {
    if (&gScenes.slots[i] == except) continue;
    if (!AcceptSceneName(&gScenes.slots[i].file, 1, candidate, gSceneMessages)) return false;
  }
  return true;
}

// The file's bytes in gSceneBytes; false, told in the log, when they cannot all be had.
bool ReadSceneBytes(const char* shown, size_t* size) {
  const FileReadResult read =
      ReadFileUpTo(gScenePath, reinterpret_cast<uint8_t*>(gSceneBytes), kMaxSceneFileBytes + 1);
  if (read.status == FileReadStatus::kCut || read.size > kMaxSceneFileBytes) {
    LogFileProblem(kFileTooLarge, shown, static_cast<unsigned>(kMaxSceneFileBytes));
    return false;
  }
  if (read.status != FileReadStatus::kRead) {
    LogFileProblem(kFileUnreadable, shown, read.error);
    return false;
  }
  *size = read.size;
  return true;
}

// The file's path and bytes; false, told in the log, when they cannot all be had.
bool LoadBytes(const PathChar* folder, const FolderEntry& entry, const char* shown) {
  gFirstProblem[0] = '\0';
  gSceneSize = 0;
  if (!PathInFolder(folder, entry.name, gScenePath, kMaxPathChars)) {
    LogFileProblem(kFileUnreadable, shown, 0u);
    return false;
  }
  return ReadSceneBytes(shown, &gSceneSize);
}

// A number the game should never answer is taken for en, the language every table falls back to.
int32_t LanguageOfTheGame() {
  const int32_t code = GetCurrentLanguage();
  return code >= 0 && code < kLanguageCount ? code : kEnglish;
}

// Read in the language the start asked for; the first file with tables asks, and is read again
// in the language the game speaks when that is not the one it was read in.
bool ReadInLanguage(const char* shown, SceneFile& out) {
  const int32_t language = gLanguage.asked ? gLanguage.code : kEnglish;
  if (!ReadSceneFile(gSceneBytes, gSceneSize, shown, out, gSceneMessages, language)) return false;
  if (!out.hasLanguageTables || gLanguage.asked) return true;
  gLanguage = StartLanguage{true, LanguageOfTheGame()};
  if (gLanguage.code == language) return true;
  return ReadSceneFile(gSceneBytes, gSceneSize, shown, out, gSceneMessages, gLanguage.code);
}

bool ReadLoaded(const char* shown, SceneFile& out, const Scene* except) {
  gSceneMessages.count = 0;
  if (!ReadInLanguage(shown, out) || !NameIsFree(out, except)) {
    LogSceneMessages();
    return false;
  }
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
  Scene& slot = gScenes.slots[gScenes.count];
  if (!LoadBytes(folder, entry, shown) || !ReadLoaded(shown, slot.file, nullptr)) {
    NoteFileNotRead(shown);
    return;
  }
  const SceneDefinition& definition = slot.file.scene;
  if (SceneTurnedOff(gSettings, definition.name)) {
    LogSceneTurnedOff(definition.name, shown);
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

}  // namespace

// A name made to look like other log lines or to hold control characters cannot forge or break
// them.
void LogSceneTurnedOff(const char* sceneName, const char* shownFileName) {
  LogLine(kSceneOff, sceneName, shownFileName);
}

void ShowFileName(const PathChar* name, char* shown, size_t capacity) {
  char utf8[kMaxFolderEntryNameChars * 3 + 1];
  PathToUtf8(name, utf8, sizeof utf8);
  shown[0] = '\0';
  AppendPrintable(shown, capacity, utf8);
}

bool LoadSceneFileBytes(const PathChar* folder, const FolderEntry& entry, char* shown,
                        size_t shownCapacity) {
  ShowFileName(entry.name, shown, shownCapacity);
  return LoadBytes(folder, entry, shown);
}

bool ReadLoadedScene(const char* shown, SceneFile& out, const Scene* except) {
  return ReadLoaded(shown, out, except);
}

const char* FirstSceneProblem() { return gFirstProblem; }

const FolderListing& SceneFolderAtStart() { return gSceneListing; }

void ReadScenes() {
  // Until the folder is listed, nothing of it is known to follow.
  gSceneListing.status = FolderListStatus::kUnreadable;
  // The player may have chosen another language since the last start.
  gLanguage = StartLanguage{};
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
