/*
 * Reads a set of scene files in the order and under the limits the plugin would, decides what
 * becomes of each, and warns where scenes get in each other's way. SceneFilesOf turns paths into
 * an ordered list, ReadSettingsAsPlugin gives the settings, ReadScenesAsPlugin gives each file its
 * fate, and then WarnOfScenesTogether and TellScenesPlayed report from the ScenesAsRead it filled.
 * CheckScenes runs these steps, without TellScenesPlayed, and turns the files' statuses into one
 * exit status.
 */
#include "sim/scene_check/scenes_together.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/platform_files.h"
#include "runtime/platform_files_listing.h"
#include "script/camp_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_messages.h"
#include "settings/settings_values.h"

namespace campsim {
namespace {

namespace fs = std::filesystem;

// The char8_t string makes std::filesystem take the bytes as UTF-8 whatever the platform's own
// encoding is. Paths in this code are kept as UTF-8 strings and pass through here before they
// touch the disk.
fs::path FromUtf8(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string ToUtf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// Leaves *bytes as it was when the file cannot be opened.
bool ReadBytes(const fs::path& path, std::string* bytes) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return false;
  std::ostringstream read;
  read << stream.rdbuf();
  *bytes = read.str();
  return true;
}

void PrintSettingsProblem(const SettingsProblem& problem, void* context) {
  // The void pointer must be exactly the pair ReadSettingsAsPlugin builds, stream first and file
  // name second, as nothing checks the cast.
  auto* sink = static_cast<std::pair<std::ostream*, const char*>*>(context);
  char message[kMaxSettingsMessageBytes];
  FormatSettingsProblem(problem, sink->second, message, sizeof message);
  *sink->first << message << "\n";
}

// A name of the game's list of ped models for a hash, else the hash itself.
std::string ModelName(const GameNameLists& lists, Hash model) {
  // nameHashes runs beside names, so the index of the hash is the index of its name.
  for (size_t i = 0; i < lists.models.names.size(); ++i) {
    if (lists.models.nameHashes[i] == model) return lists.models.names[i];
  }
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", model);
  return hex;
}

// Whose prompts a scene's are: the ped they appear on, for a message.
struct Talker {
  bool shows = false;  // a scene without a talker shows no prompt
  bool own = false;    // on its own character alone, else on every ped of the model
  Hash model = 0;
  std::string who;  // "every ped of model cs_mrsadler", "character "reader" of f.toml (a ...)"
};

// A scene whose talker is of neither kind keeps the defaults, with shows false, and so takes no
// part in the warnings across scenes.
Talker TalkerOf(const SceneFile& file, const GameNameLists& lists) {
  const TalkDefinition& talk = file.talk;
  Talker talker;
  if (talk.talker == TalkerKind::ByModel) {
    talker.shows = true;
    // A model written by name is hashed, so that a scene naming a model and another giving its
    // hash still compare equal.
    talker.model = talk.talkerModel ? Joaat(talk.talkerModel) : talk.talkerModelHash;
    talker.who = "every ped of model " + (talk.talkerModel ? std::string(talk.talkerModel)
                                                           : ModelName(lists, talker.model));
  } else if (talk.talker == TalkerKind::OwnCharacter) {
    const CharacterDefinition& character = file.scene.characters[talk.talkerCharacter];
    talker.shows = true;
    talker.own = true;
    talker.model = character.model;
    talker.who = std::string("character \"") + character.id + "\" of " + file.fileName + " (a " +
                 (character.modelName ? std::string(character.modelName)
                                      : ModelName(lists, character.model)) +
                 ")";
  }
  return talker;
}

// Two scenes' prompts meet on one ped when both go on every ped of one model, or one goes on
// every ped of the model the other's own character is; two scenes' own characters are two peds.
const Talker* SharedPed(const Talker& first, const Talker& second) {
  // Returns the narrower side, whose who describes where both prompts show. If one scene talks
  // through every ped of a model and the other through its own character of that model, the
  // character is returned; if both take every ped, either would do.
  if (!first.shows || !second.shows || first.model != second.model) return nullptr;
  if (first.own && second.own) return nullptr;
  return first.own ? &first : &second;
}

// The stand-in completes every prompt of the held control, and the plugin asks the camp's
// prompts first, then each scene's in the order it read them, each in its file's order. One
// scene plays the conversations of one hold one after the other; two scenes play beside each
// other, each on its own, so theirs are spoken at once.
std::string WhoWins(const char* firstLabel, const char* secondLabel, bool oneScene) {
  // The labels must come in the order the scenes, or the prompts of one scene, are read: the first
  // is told as playing first.
  return std::string("; a hold completes both in the stand-in, which plays \"") + firstLabel +
         (oneScene ? "\", then \"" : "\" and \"") + secondLabel +
         (oneScene ? "\"" : "\" at once, over each other") +
         "; which one the game answers is not known: give one of them another control\n";
}

// Maps the camp's prompt number to the key that sets its control, so the warning can name what to
// change. Empty when no key sets that prompt.
const char* SettingsKeyOfControl(int prompt) {
  for (const SettingKey& key : kSettingKeys) {
    if (key.kind == SettingKind::kControlName && key.prompt == prompt) return key.key;
  }
  return "";
}

// One scene whose prompts show, as the warnings see it: the camp has no file of its own.
struct ShownScene {
  const SceneFile* file;
  const SceneAsRead* read;  // null: the built-in camp
  Talker talker;
};

// Prints the warnings about scenes read together and counts them. It refers to the ScenesAsRead
// and the stream, which must outlive it.
struct Warner {
  const ScenesAsRead& read;
  std::ostream& out;
  int warnings = 0;

  // Only for a scene that has a file: read is null for the built-in camp.
  std::string Where(const ShownScene& scene, int prompt) const {
    return scene.read->fileName +
           PlaceOf(scene.read->checked.bytes, scene.file->talk.prompts[prompt].label);
  }

  void Within(const ShownScene& scene) {
    const TalkDefinition& talk = scene.file->talk;
    for (int i = 0; i < talk.promptCount; ++i) {
      // Each pair is met once and placed at the later prompt. Three prompts on one control give
      // three warnings: 1 with 2, 1 with 3 and 2 with 3.
      for (int k = i + 1; k < talk.promptCount; ++k) {
        // Controls are compared by hash, so two spellings that differ only in case are the same
        // control.
        if (Joaat(talk.prompts[i].control) != Joaat(talk.prompts[k].control)) continue;
        out << Where(scene, k) << ": warning: prompts \"" << talk.prompts[i].label << "\" and \""
            << talk.prompts[k].label << "\" both take " << talk.prompts[k].control
            << ", and both show on " << scene.talker.who
            << WhoWins(talk.prompts[i].label, talk.prompts[k].label, true);
        ++warnings;
      }
    }
  }

  // The first scene is the one read earlier and may be the camp. The second must have a file,
  // since the warning is placed in it through Where.
  void Across(const ShownScene& first, const ShownScene& second) {
    const Talker* ped = SharedPed(first.talker, second.talker);
    if (ped == nullptr) return;
    const TalkDefinition& a = first.file->talk;
    const TalkDefinition& b = second.file->talk;
    for (int k = 0; k < b.promptCount; ++k) {
      for (int i = 0; i < a.promptCount; ++i) {
        if (Joaat(a.prompts[i].control) != Joaat(b.prompts[k].control)) continue;
        out << Where(second, k) << ": warning: prompt \"" << b.prompts[k].label << "\" takes "
            << b.prompts[k].control << ", as ";
        if (first.read == nullptr) {
          // The settings file is blamed only when the camp's control differs from the default and
          // there is a file to name. Otherwise the text calls the control the default and names
          // the key that moves it.
          const bool moved = std::strcmp(read.settings.prompts[i].control,
                                         DefaultSettings().prompts[i].control) != 0 &&
                             !read.settingsName.empty();
          out << "the built-in camp's prompt \"" << a.prompts[i].label << "\" does ("
              << (moved ? "given it by [Prompts] " : "its default; [Prompts] ")
              << SettingsKeyOfControl(i) << (moved ? " in " + read.settingsName : " moves it")
              << ")";
        } else {
          out << "prompt \"" << a.prompts[i].label << "\" of " << first.read->fileName << " does";
        }
        out << ", and both show on " << ped->who
            << WhoWins(a.prompts[i].label, b.prompts[k].label, false);
        ++warnings;
      }
    }
  }

  // Needs a file that read without an error, as it uses the scene's definition. A scene that plays
  // prints nothing, and one turned off is told but not counted, being the user's own choice.
  void Skipped(const SceneAsRead& file) {
    const SceneFile& scene = *file.checked.file;
    if (file.fate == SceneFate::kNameTaken) {
      out << file.fileName << " line " << scene.nameLine << ", column " << scene.nameColumn
          << ": warning: the scene's name \"" << scene.scene.name << "\" is "
          << (file.takenBy == kBuiltInSceneFileName
                  ? std::string("the built-in camp's")
                  : "taken by the scene of " + file.takenBy + ", read before it")
          << "; the plugin skips this file's scene\n";
      ++warnings;
    } else if (file.fate == SceneFate::kNoRoom) {
      out << file.fileName << ": warning: not read: " << kMaxScenes
          << " scenes already play (the built-in camp counts as one, on or off), the most the "
             "plugin plays\n";
      ++warnings;
    } else if (file.fate == SceneFate::kTurnedOff) {
      out << "scene \"" << scene.scene.name << "\" of " << file.fileName
          << " is turned off by [Scenes] Off\n";
    }
  }
};

}  // namespace

// Takes files and folders mixed. A folder gives its .toml files, while a path that is no folder is
// taken as a file whatever its ending. *notListed is added to, not set, so the caller starts it at
// 0.
bool SceneFilesOf(const std::vector<std::string>& paths, std::vector<std::string>* files,
                  size_t* notListed, std::string* error) {
  struct Found {
    fs::path::string_type name;
    std::string path;
    bool taken = false;
  };
  std::vector<Found> found;
  auto listing = std::make_unique<FolderListing>();
  for (const std::string& path : paths) {
    const fs::path at = FromUtf8(path);
    std::error_code failed;
    // The error code keeps this from throwing: a path that does not exist is simply no folder and
    // goes on as a file.
    if (!fs::is_directory(at, failed)) {
      // A file that cannot be read is told so when it is checked.
      found.push_back({at.filename().native(), path});
      continue;
    }
    ListFilesInFolder(at.native().c_str(), CAMP_PATH(".toml"), *listing);
    if (listing->status != FolderListStatus::kListed) {
      *error =
          path + ": the folder cannot be listed (error " + std::to_string(listing->error) + ")";
      return false;
    }
    *notListed += listing->notListed;
    // Names are copied out because the one listing is used again for the next folder and for the
    // merged list.
    for (size_t i = 0; i < listing->count; ++i)
      found.push_back({listing->entries[i].name, ToUtf8(at / listing->entries[i].name)});
  }
  // All the files as if in one folder: the plugin reads its folder's files by name.
  StartFolderListing(*listing);
  // Sizes and write times matter only to the look of a running game.
  for (const Found& file : found) AddFolderEntry(*listing, file.name.c_str(), 0, 0);
  *notListed += listing->notListed;
  for (size_t i = 0; i < listing->count; ++i) {
    for (Found& file : found) {
      // Two folders may hold files of the same name. Marking a file as taken lets the next entry
      // of that name pick the next file, in the order the paths were given, rather than the same
      // one twice.
      if (file.taken || file.name != listing->entries[i].name) continue;
      file.taken = true;
      files->push_back(file.path);
      break;
    }
  }
  return true;
}

// Starts from the defaults, which also stand when false is returned. An empty path is no failure:
// the tail is then parsed alone, under the name "settings".
bool ReadSettingsAsPlugin(const std::string& path, const std::string& tail, Settings* settings,
                          std::ostream& out) {
  *settings = DefaultSettings();
  std::string bytes;
  if (!path.empty() && !ReadBytes(FromUtf8(path), &bytes)) return false;
  // The tail is joined with no line break between, and before the size is cut, so it counts toward
  // the limit and is the first to be lost when the file is too long.
  bytes += tail;
  if (bytes.size() > kMaxSettingsFileBytes) bytes.resize(kMaxSettingsFileBytes);
  const std::string name = path.empty() ? "settings" : ToUtf8(FromUtf8(path).filename());
  // Lives on the stack, which is enough: it is used only while ParseSettingsFile runs.
  std::pair<std::ostream*, const char*> sink{&out, name.c_str()};
  ParseSettingsFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), *settings,
                    &PrintSettingsProblem, &sink);
  return true;
}

void ReadScenesAsPlugin(const std::vector<std::string>& files, const Settings& settings,
                        const GameNameLists& lists, ScenesAsRead* read, std::ostream& out,
                        int32_t shownLanguage) {
  read->settings = settings;
  // A global, not put back afterwards: these settings stay in force after the call.
  gSettings = settings;
  read->camp = std::make_unique<Scene>();
  SceneMessages messages{};
  ReadSceneFile(BuiltInSceneText(), BuiltInSceneSize(), kBuiltInSceneFileName, read->camp->file,
                messages);
  read->camp->file.scene.builtIn = true;
  // Comes after the read, as it works on the camp's definition, and before the other files, so the
  // later comparisons see the camp with its settings applied.
  ApplySettingsToCamp(*read->camp);
  read->campPlays = CampTurnedOn(settings);
  // The camp keeps its slot turned off, and its name with it.
  std::vector<const SceneFile*> taken{&read->camp->file};
  // Each file is checked and its messages printed before its fate is settled, so even a file there
  // is no room for has its errors told.
  for (const std::string& path : files) {
    SceneAsRead& file = read->files.emplace_back();
    file.path = path;
    file.fileName = ToUtf8(FromUtf8(path).filename());
    // taken points at the SceneFile objects, which stay put on the heap when read->files grows.
    file.checked = CheckOneSceneFile(FromUtf8(path), lists, out, shownLanguage);
    // The plugin asks for room before it reads a file.
    if (taken.size() >= static_cast<size_t>(kMaxScenes)) {
      // Only scenes that play join taken, which starts with the camp. A file with errors, a taken
      // name or a scene turned off uses up no room and holds no name against later files.
      file.fate = SceneFate::kNoRoom;
      continue;
    }
    // The fate stays as it began, which TellScenesPlayed reports as unreadable.
    if (file.checked.status == 2) continue;
    if (file.checked.status == 1) {
      file.fate = SceneFate::kError;
      continue;
    }
    const SceneFile& scene = *file.checked.file;
    file.fate = SceneFate::kPlays;
    for (const SceneFile* other : taken) {
      SceneMessages unused{};
      // The scenes are asked one at a time, not as a whole list, so that the one holding the name
      // is known and can be named in takenBy. The plugin's own message is dropped; Skipped words
      // its own.
      if (!AcceptSceneName(other, 1, scene, unused)) {
        file.fate = SceneFate::kNameTaken;
        file.takenBy = other->fileName;
        break;
      }
    }
    // Comes after the name test, so a scene whose name is taken is told as such even when the
    // settings also turn it off.
    if (file.fate == SceneFate::kPlays && SceneTurnedOff(settings, scene.scene.name))
      file.fate = SceneFate::kTurnedOff;
    if (file.fate == SceneFate::kPlays) taken.push_back(&scene);
  }
}

int WarnOfScenesTogether(const ScenesAsRead& read, const GameNameLists& lists, std::ostream& out) {
  Warner warn{read, out};
  std::vector<ShownScene> shown;
  // The camp goes in first, ahead of every file, which keeps it from ever being the second scene
  // in Across.
  if (read.campPlays)
    shown.push_back({&read.camp->file, nullptr, TalkerOf(read.camp->file, lists)});
  for (const SceneAsRead& file : read.files) {
    if (file.checked.file) warn.Skipped(file);
    if (file.fate == SceneFate::kPlays)
      shown.push_back({file.checked.file.get(), &file, TalkerOf(*file.checked.file, lists)});
  }
  if (read.notListed > 0) {
    out << "warning: " << read.notListed << " more scene files are not read: the plugin lists at "
        << kMaxFolderEntries << " at most, the first by name\n";
    ++warn.warnings;
  }
  for (size_t i = 0; i < shown.size(); ++i) {
    // The camp is left out because Where needs a file.
    if (shown[i].read != nullptr) warn.Within(shown[i]);
    // With k below i each pair is compared once, the earlier scene first. For shown scenes 0, 1
    // and 2 the pairs are 0-1, 0-2 and 1-2.
    for (size_t k = 0; k < i; ++k) warn.Across(shown[k], shown[i]);
  }
  return warn.warnings;
}

int CheckScenes(const std::vector<std::string>& paths, const std::string& settingsPath,
                const std::string& gameNamesDir, std::ostream& out, int32_t shownLanguage) {
  GameNameLists lists;
  LoadGameNameLists(gameNamesDir, lists);
  std::vector<std::string> files;
  size_t notListed = 0;
  std::string error;
  if (!SceneFilesOf(paths, &files, &notListed, &error)) {
    out << error << "\n";
    return 2;
  }
  // The built-in camp's own file, checked by itself, is the camp: not a second scene of its name.
  std::string bytes;
  // Asked only for a lone file without settings, and only an exact match of the bytes counts.
  // Otherwise the file goes through the full reading, where its name is found taken by the camp.
  if (paths.size() == 1 && files.size() == 1 && settingsPath.empty() &&
      ReadBytes(FromUtf8(files[0]), &bytes) &&
      bytes == std::string(BuiltInSceneText(), BuiltInSceneSize()))
    return CheckOneSceneFile(FromUtf8(files[0]), lists, out, shownLanguage).status;
  ScenesAsRead read;
  if (!ReadSettingsAsPlugin(settingsPath, "", &read.settings, out)) {
    out << settingsPath << ": cannot read the settings file (named by --settings)\n";
    return 2;
  }
  if (!settingsPath.empty()) read.settingsName = ToUtf8(FromUtf8(settingsPath).filename());
  // Set before the warnings are given, as WarnOfScenesTogether reads it from here.
  read.notListed = notListed;
  if (files.empty()) out << "no scene file (.toml) to check: the built-in camp plays alone\n";
  ReadScenesAsPlugin(files, read.settings, lists, &read, out, shownLanguage);
  // The count is not used: warnings, like problems in the settings, leave the exit status alone.
  WarnOfScenesTogether(read, lists, out);
  int status = 0;
  for (const SceneAsRead& file : read.files) {
    // A file that cannot be read outweighs one with errors, whatever their order: statuses 1, 0
    // and 2 give 2.
    if (file.checked.status == 2) return 2;
    if (file.checked.status == 1) status = 1;
  }
  return status;
}

// Returns whether a file was skipped against the user's wish. A scene turned off by the settings,
// and the camp turned off, are told but do not count.
bool TellScenesPlayed(const ScenesAsRead& read, const std::string& prefix, std::ostream& out) {
  std::string played =
      read.campPlays ? read.camp->file.scene.name + std::string(" (built in)") : "";
  for (const SceneAsRead& file : read.files) {
    if (file.fate != SceneFate::kPlays) continue;
    if (!played.empty()) played += ", ";
    played += std::string(file.checked.file->scene.name) + " (" + file.fileName + ")";
  }
  out << prefix << "scenes played: " << (played.empty() ? "none" : played) << "\n";
  if (!read.campPlays)
    out << prefix << "not played: the built-in camp, turned off by the settings\n";
  bool skipped = false;
  for (const SceneAsRead& file : read.files) {
    const char* why = nullptr;
    switch (file.fate) {
      case SceneFate::kPlays:
        // This continue moves the loop on to the next file, so only fates that set why reach the
        // line after the switch.
        continue;
      case SceneFate::kUnreadable:
        why = "skipped: the file cannot be read";
        break;
      case SceneFate::kError:
        why = "skipped for its errors, told above";
        break;
      case SceneFate::kNameTaken:
        why = "skipped: its scene's name is taken by a scene read before it";
        break;
      case SceneFate::kNoRoom:
        why = "skipped: the plugin plays no more scenes";
        break;
      case SceneFate::kTurnedOff:
        out << prefix << "not played: " << file.fileName << ", turned off by [Scenes] Off\n";
        continue;
    }
    out << prefix << "not played: " << file.fileName << ", " << why << "\n";
    skipped = true;
  }
  return skipped;
}

}  // namespace campsim
