#include "settings/plugin_files.h"

#include <cstring>

#include "runtime/log.h"
#include "runtime/platform_files.h"
#include "runtime/platform_paths.h"
#include "runtime/version.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/settings_messages.h"
#include "settings/settings_values.h"

namespace {

// Paths are cut to this for the log; the line itself is bounded.
constexpr size_t kMaxShownPathBytes = 600;
constexpr size_t kMaxShownNameBytes = 256;

struct PluginFiles {
  bool locateTried;  // the library's path is asked once per load
  bool located;
  bool versionLogged;
  uint32_t scriptStarts;
  PathChar modulePath[kMaxPathChars];
  PathChar settingsPath[kMaxPathChars];
  PathChar logPath[kMaxPathChars];
  PathChar previousLogPath[kMaxPathChars];
  PathChar sceneFolder[kMaxPathChars];  // empty when the library's path leaves no room for it
  char settingsPathShown[kMaxShownPathBytes];
  char settingsNameShown[kMaxShownNameBytes];
  char previousLogNameShown[kMaxShownNameBytes];
  char sceneFolderShown[kMaxShownPathBytes];
};

// What one reading of the settings file found, kept until the log can take it: whether the log
// is on is itself a setting.
struct SettingsReading {
  FileReadResult file;
  SettingsReadSummary summary;
  SettingsProblem problems[kMaxLoggedSettingsProblems];
  size_t problemsKept;
};

PluginFiles gFiles;
SettingsReading gReading;
uint8_t gSettingsBytes[kMaxSettingsFileBytes];

constexpr const PathChar kPreviousLogExtension[] = CAMP_PATH(".previous.log");
static_assert(sizeof kPreviousLogExtension / sizeof(PathChar) - 1 <= kMaxSiblingExtensionChars);

constexpr const PathChar kSceneFolderName[] = CAMP_PATH("scenes");

// The folder named after the library beside it, and in it the scenes: CampScene.asi reads
// CampScene\scenes\, and a copy renamed Camp.asi reads Camp\scenes\.
void LocateSceneFolder() {
  // Out of the script's stack, which a path of this bound would take a good part of.
  static PathChar stem[kMaxPathChars];
  if (!SiblingPath(gFiles.modulePath, CAMP_PATH(""), stem, kMaxPathChars) ||
      !PathInFolder(stem, kSceneFolderName, gFiles.sceneFolder, kMaxPathChars))
    gFiles.sceneFolder[0] = 0;
  PathToUtf8(gFiles.sceneFolder, gFiles.sceneFolderShown, sizeof gFiles.sceneFolderShown);
}

bool Locate(ModuleHandle module) {
  if (!ModuleFilePath(module, gFiles.modulePath, kMaxPathChars)) return false;
  if (!SiblingPath(gFiles.modulePath, CAMP_PATH(".ini"), gFiles.settingsPath, kMaxPathChars))
    return false;
  if (!SiblingPath(gFiles.modulePath, CAMP_PATH(".log"), gFiles.logPath, kMaxPathChars))
    return false;
  if (!SiblingPath(gFiles.modulePath, kPreviousLogExtension, gFiles.previousLogPath, kMaxPathChars))
    return false;
  LocateSceneFolder();
  PathToUtf8(gFiles.settingsPath, gFiles.settingsPathShown, sizeof gFiles.settingsPathShown);
  PathToUtf8(PathFileName(gFiles.settingsPath), gFiles.settingsNameShown,
             sizeof gFiles.settingsNameShown);
  PathToUtf8(PathFileName(gFiles.previousLogPath), gFiles.previousLogNameShown,
             sizeof gFiles.previousLogNameShown);
  return true;
}

void KeepProblem(const SettingsProblem& problem, void*) {
  if (gReading.problemsKept < kMaxLoggedSettingsProblems)
    gReading.problems[gReading.problemsKept++] = problem;
}

void ReadSettings() {
  gReading.problemsKept = 0;
  gReading.summary = {};
  gReading.file = ReadFileUpTo(gFiles.settingsPath, gSettingsBytes, sizeof gSettingsBytes);
  Settings settings = DefaultSettings();
  const FileReadStatus status = gReading.file.status;
  if (status == FileReadStatus::kRead || status == FileReadStatus::kCut)
    gReading.summary =
        ParseSettingsFile(gSettingsBytes, gReading.file.size, settings, &KeepProblem, nullptr);
  gSettings = settings;
}

void LogSettingsOrigin() {
  const char* path = gFiles.settingsPathShown;
  switch (gReading.file.status) {
    case FileReadStatus::kMissing:
      LogLine("no settings file at %s, using the defaults", path);
      return;
    case FileReadStatus::kUnreadable:
      LogLine("cannot read the settings file %s (system error %u); using the defaults", path,
              gReading.file.error);
      return;
    case FileReadStatus::kCut:
      LogLine("the settings file %s is larger than %zu bytes; reading only its first %zu bytes",
              path, kMaxSettingsFileBytes, kMaxSettingsFileBytes);
      break;
    case FileReadStatus::kRead:
      break;
  }
  LogLine("settings read from %s (%s, %u lines, %u values taken, %u problems)", path,
          SettingsEncodingName(gReading.summary.encoding), gReading.summary.lines,
          gReading.summary.valuesApplied, gReading.summary.problems);
}

void LogSettingsProblems() {
  char message[kMaxSettingsMessageBytes];
  for (size_t i = 0; i < gReading.problemsKept; ++i) {
    FormatSettingsProblem(gReading.problems[i], gFiles.settingsNameShown, message, sizeof message);
    LogLine("%s", message);
  }
  if (gReading.summary.problems > gReading.problemsKept)
    LogLine("%s: %zu more problems, not listed", gFiles.settingsNameShown,
            gReading.summary.problems - gReading.problemsKept);
}

// A report from a player's log should say what differed from the defaults.
void LogChangedSettings() {
  static constexpr Settings kDefaults = DefaultSettings();
  char value[kMaxSettingValueBytes + 1];
  char defaultValue[kMaxSettingValueBytes + 1];
  for (const SettingKey& key : kSettingKeys) {
    FormatSettingValue(key, gSettings, value, sizeof value);
    FormatSettingValue(key, kDefaults, defaultValue, sizeof defaultValue);
    if (std::strcmp(value, defaultValue) != 0)
      LogLine("setting [%s] %s = %s", key.section, key.key, value);
  }
}

void LogStart() {
  if (!gFiles.versionLogged) {
    LogLine("%s %s, build: %s", kPluginName, kPluginVersion, kPluginBuild);
    gFiles.versionLogged = true;
    // The log was started afresh all the same: a player should know why the earlier one is
    // not there to attach.
    if (PreviousLogError() != 0)
      LogLine("the earlier log could not be kept as %s (system error %u)",
              gFiles.previousLogNameShown, PreviousLogError());
  }
  if (gFiles.scriptStarts == 1) {
    LogLine("script started");
  } else {
    LogLine(
        "script started again (start %u since the library was loaded); reading the settings "
        "again",
        gFiles.scriptStarts);
  }
  LogSettingsOrigin();
  LogSettingsProblems();
  LogChangedSettings();
  // Whether the script calls the game at all is told once the scenes are read: modders' scenes
  // may play while the camp is off.
  if (!gSettings.campEnabled) LogLine("the camp is off ([Camp] Enabled = false)");
}

// The log follows [Log] Enabled at every reading: turned off, it closes; turned on again in the
// same load, it goes on after what it already holds.
void FollowLogSetting() {
  if (gSettings.logEnabled) {
    OpenLog(gFiles.logPath, gFiles.previousLogPath);
  } else if (LogIsOpen()) {
    LogLine("logging turned off by [Log] Enabled = false");
    CloseLog();
  }
}

}  // namespace

void LoadPluginFiles(ModuleHandle module) {
  ++gFiles.scriptStarts;
  if (!gFiles.locateTried) {
    gFiles.locateTried = true;
    gFiles.located = Locate(module);
  }
  if (!gFiles.located) return;
  ReadSettings();
  FollowLogSetting();
  if (LogIsOpen()) LogStart();
}

const PathChar* SceneFolderPath() {
  return gFiles.located && gFiles.sceneFolder[0] != 0 ? gFiles.sceneFolder : nullptr;
}

const char* SceneFolderShown() { return gFiles.sceneFolderShown; }

void ClosePluginFiles() {
  if (!LogIsOpen()) return;
  LogLine("library unloading; the log ends here");
  CloseLog();
}

void ResetPluginFilesForFreshLoad() {
  ResetLogForFreshLoad();
  gFiles = PluginFiles{};
  gReading = SettingsReading{};
  gSettings = DefaultSettings();
}
