/*
 * Checks one scene file by reading it with ReadSceneFile and, when that succeeds, running a series
 * of further checks over the definition it gave. CheckOneSceneFile drives the whole and returns
 * the definition with the bytes; Checker holds what the checks share and counts their warnings.
 * Most places are found afterwards, by searching the bytes for the quoted text. A list of names
 * that did not load silences its checks, and warnings never change the status.
 */
#include "sim/scene_check/scene_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "scene_file/parser_text.h"
#include "scene_file/scene_file.h"
#include "scene_file/toml_config.h"
#include "text/languages.h"
#include "text/name_list.h"
#include "text/nearest_name.h"

namespace campsim {

// The quotes are part of what is searched for, so "cook" is not found inside "cook_tent". A text
// used twice is placed at its first use, and one the file writes with escapes or in single quotes
// gets an empty place.
std::string PlaceOf(const std::string& bytes, const std::string& text) {
  const size_t at = bytes.find("\"" + text + "\"");
  if (at == std::string::npos) return "";
  size_t line = 1, column = 1;
  // The loop takes in the opening quote itself, which leaves column one past it; hence the column
  // - 1 below. A quote that opens a line leaves column at 2 and is told as column 1.
  for (size_t i = 0; i <= at; ++i) {
    if (bytes[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
      // Bytes of the form 10xxxxxx continue a UTF-8 character and are left out, so a two-byte
      // letter moves the column by one.
      ++column;
    }
  }
  return " line " + std::to_string(line) + ", column " + std::to_string(column - 1);
}

namespace {

// The hours of the game's clock a window [from, to) holds, one bit an hour; [0, 24] holds all.
uint32_t HoursOf(uint8_t from, uint8_t to) {
  uint32_t hours = 0;
  int hour = from;
  // The test stands at the end so that equal ends give the whole day: [6, 6] sets all 24 bits.
  // [22, 2] wraps past midnight and sets 22, 23, 0 and 1; a to of 24 is compared as 0.
  do {
    hours |= 1u << hour;
    hour = (hour + 1) % 24;
  } while (hour != to % 24);
  return hours;
}

// Where the hours of a routine's state stand, as " line L, column C" (empty when not found):
// the definition keeps what the state does, not where the file says it.
std::string PlaceOfStateHours(const std::string& bytes, int routine, int state) {
  // The file is parsed a second time here, which happens only once a warning needs the place. The
  // routine and state numbers of the definition index the file's own arrays, so the definition
  // must keep the file's order.
  const ParserText text = PrepareParserText(bytes.data(), bytes.size());
  if (text.precheck.fault != PrecheckFault::kNone) return "";
  toml::parse_result parsed = toml::parse(std::string_view(text.bytes, text.size));
  if (!parsed) return "";
  const toml::node* hours = parsed
                                .table()["routines"][static_cast<size_t>(routine)]["states"]
                                        [static_cast<size_t>(state)]["hours"]
                                .node();
  // A key or index missing on the way gives a null node, not a failure.
  if (!hours) return "";
  const toml::source_position at = hours->source().begin;
  // The column belongs to the text that was parsed. When that is not the file's own buffer,
  // ColumnInFile turns it into the file's column.
  const uint32_t column = text.bytes != bytes.data() ? ColumnInFile(at.line, at.column) : at.column;
  return " line " + std::to_string(at.line) + ", column " + std::to_string(column);
}

// Made for one CheckOneSceneFile call. It only refers to the file, the bytes and the stream, which
// must outlive it. Each warning printed raises warnings by one; Texts prints what players see and
// counts nothing.
struct Checker {
  const SceneFile& file;
  const std::string& bytes;
  std::ostream& out;
  int warnings = 0;

  void Name(const GameNames& names, const char* text, const char* where) {
    if (!names.loaded || FindName(names.list, text, std::char_traits<char>::length(text))) return;
    // Looked for only after the plain search failed. There may be no near name, and then
    // nearest.name is null and the warning ends without a suggestion.
    const NearestName nearest =
        FindNearestName(names.list, text, std::char_traits<char>::length(text));
    out << file.fileName << PlaceOf(bytes, text) << ": warning: " << where << ": the " << names.kind
        << " \"" << text << "\" is not in the game's list of " << names.kind << "s";
    if (nearest.name) out << " (nearest known: " << nearest.name << ")";
    out << "; used as written\n";
    ++warnings;
  }

  // For a model the scene gives as a hash. There is no spelling to find in the file or to compare
  // with near names, so the warning has neither a place nor a suggestion.
  void ModelHash(const GameNames& names, Hash model, const char* where) {
    if (!names.loaded || names.hashes.count(model)) return;
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%08X", model);
    out << file.fileName << ": warning: " << where << ": the model " << hex
        << " is not the hash of a ped model in the game's list; used as written\n";
    ++warnings;
  }

  // A group named REL_... (in any case: the game hashes names without case) is the game's own,
  // and the plugin makes the scene's group and the player's friends both ways: every ped of that
  // group across the game would stop being hostile. The group the built-in camp joins is left
  // out: the camp makes it friendly already, so a scene joining it reaches no further.
  void Relationship(const CharacterDefinition& character, const SceneDefinition& camp) {
    const char* group = character.relationship;
    // Each && stops at the first mismatch, the terminator included, so a group shorter than four
    // characters is not read past its end.
    const bool games = (group[0] == 'R' || group[0] == 'r') &&
                       (group[1] == 'E' || group[1] == 'e') &&
                       (group[2] == 'L' || group[2] == 'l') && group[3] == '_';
    if (!games) return;
    // Compared by hash, so a group written in another case still counts as the camp's.
    for (int i = 0; i < camp.characterCount; ++i)
      if (Joaat(camp.characters[i].relationship) == Joaat(group)) return;
    out << file.fileName << PlaceOf(bytes, group) << ": warning: character \"" << character.id
        << "\": the relationship group \"" << group
        << "\" is the game's own (every group named REL_... is): the scene makes it friendly "
           "with the player's, and so every ped of that group across the game; a name of the "
           "scene's own keeps it to the scene's characters\n";
    ++warnings;
  }

  // A layer one scene requests and another removes is turned back and forth on every tick.
  void Layers(const Hash* layers, int count, const char* what, const Hash* others, int otherCount,
              const char* othersDo) {
    // Layers are held as hashes, so the warning shows the hash and no place. The caller words the
    // two sides: what is this scene's list, othersDo what the camp does with the layer.
    for (int i = 0; i < count; ++i) {
      for (int k = 0; k < otherCount; ++k) {
        if (layers[i] != others[k]) continue;
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", layers[i]);
        out << file.fileName << ": warning: [map_layers] " << what << ": the layer " << hex
            << " is one the built-in camp " << othersDo
            << "; while both play, each undoes the other on every tick\n";
        ++warnings;
      }
    }
  }

  // A state waiting for hours its scene is never there in waits for good: the routine is stuck
  // there whenever the scene comes back.
  void HoursInPresence(const SceneDefinition& scene) {
    const PresenceDefinition& present = scene.present;
    if (!present.byHours) return;
    const uint32_t there = HoursOf(present.fromHour, present.toHour);
    for (int r = 0; r < scene.routineCount; ++r) {
      const RoutineDefinition& routine = scene.routines[r];
      for (int s = 0; s < routine.stateCount; ++s) {
        const StateCondition& when = routine.states[s].when;
        // Both windows are sets of hours, and one shared hour is enough. With the scene there in
        // [20, 6], bits 20 to 23 and 0 to 5 are set: a state waiting for [8, 10] shares none and
        // is warned of, while one waiting for [5, 9] shares hour 5 and is not.
        if (when.kind != Condition::Hours || (HoursOf(when.fromHour, when.toHour) & there) != 0)
          continue;
        char text[256];
        // A long id cuts the message at 255 characters instead of overrunning the buffer.
        std::snprintf(text, sizeof text,
                      ": warning: routine \"%s\" state %d: its hours [%d, %d] never fall inside "
                      "the scene's [present] hours [%d, %d], so it waits for an hour the scene is "
                      "never there at\n",
                      scene.characters[routine.character].id, s, when.fromHour, when.toHour,
                      present.fromHour, present.toHour);
        out << file.fileName << PlaceOfStateHours(bytes, r, s) << text;
        ++warnings;
      }
    }
  }

  // What the players of one language see: the texts of the scene as it was read in it.
  void Texts(const SceneDefinition& scene, const TalkDefinition& talk, int32_t language) {
    const auto show = [&](const std::string& what, const char* text) {
      out << file.fileName << PlaceOf(bytes, text) << ": in " << kLanguageCodes[language] << ": "
          << what << " \"" << text << "\"\n";
    };
    // Steps are counted from 1 over all the actions, not only those with a prompt name: if only
    // the third action names a prompt, it is told as step 3.
    const auto names = [&](const SceneAction* actions, int count, const std::string& where) {
      for (int i = 0; i < count; ++i)
        if (actions[i].kind == ActionKind::PromptName)
          show(where + " step " + std::to_string(i + 1) + " prompt name", actions[i].text);
    };
    for (int i = 0; i < scene.characterCount; ++i)
      names(scene.characters[i].onSpawn, scene.characters[i].onSpawnCount,
            std::string("character \"") + scene.characters[i].id + "\" on_spawn");
    names(scene.setup, scene.setupCount, "set-up");
    for (int i = 0; i < talk.promptCount; ++i)
      show("prompt " + std::to_string(i + 1) + " label", talk.prompts[i].label);
  }

  void Scenarios(const GameNames& names, const SceneAction* actions, int count,
                 const std::string& where) {
    // The kind must be tested first, because text serves other kinds too: a PromptName action
    // keeps the prompt's name in it, which no list of scenarios would hold.
    for (int i = 0; i < count; ++i) {
      if (actions[i].kind == ActionKind::TaskScenario) Name(names, actions[i].text, where.c_str());
    }
  }

  // The middle of a scene is the median of its places axis by axis: one mistyped place cannot
  // pull it away from the others, as it would pull their mean.
  void Far(const SceneDefinition& scene) {
    // Characters, then objects, then prop sets: the index arithmetic below relies on this order to
    // tell what places[i] is.
    std::vector<Vector3> places;
    for (int i = 0; i < scene.characterCount; ++i) places.push_back(scene.characters[i].position);
    for (int i = 0; i < scene.objectCount; ++i) places.push_back(scene.objects[i].position);
    for (int i = 0; i < scene.propsetCount; ++i) places.push_back(scene.propsets[i].position);
    if (places.size() < 2) return;
    auto median = [&places](float Vector3::*axis) {
      std::vector<double> values;
      for (const Vector3& place : places) values.push_back(place.*axis);
      std::sort(values.begin(), values.end());
      // An even count takes the mean of the two middle values. For x of 10, 12, 14 and 1012, half
      // is 2 and the median is (12 + 14) / 2 = 13, so the last stands out at 999 m; the mean would
      // have been 262.
      const size_t half = values.size() / 2;
      return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
    };
    const double middle[3] = {median(&Vector3::x), median(&Vector3::y), median(&Vector3::z)};
    for (size_t i = 0; i < places.size(); ++i) {
      const double dx = places[i].x - middle[0], dy = places[i].y - middle[1],
                   dz = places[i].z - middle[2];
      const double metres = std::sqrt(dx * dx + dy * dy + dz * dz);
      // With only two places the middle lies halfway, so neither can be told from the other: 500 m
      // apart, each is 250 m away and nothing is said; 700 m apart, each is 350 m away and both
      // are warned of.
      if (metres <= kFarFromSceneMetres) continue;
      const int characters = scene.characterCount, objects = scene.objectCount;
      std::string what, place;
      if (static_cast<int>(i) < characters) {
        what = std::string("character \"") + scene.characters[i].id + "\"";
        place = PlaceOf(bytes, scene.characters[i].id);
      } else if (static_cast<int>(i) < characters + objects) {
        // With 3 characters and 2 objects, places[4] is object 4 - 3 + 1 = 2, and places[5] is
        // propsets[0]. An object has no text to search for, so its warning has no place.
        what = "object " + std::to_string(i - characters + 1);
      } else {
        what = std::string("prop set \"") + scene.propsets[i - characters - objects].name + "\"";
        place = PlaceOf(bytes, scene.propsets[i - characters - objects].name);
      }
      char text[256];
      std::snprintf(text, sizeof text,
                    ": warning: %s is placed %.0f m from the middle of its scene (%.3f, %.3f, "
                    "%.3f), more than %.0f m: a mistyped coordinate?\n",
                    what.c_str(), metres, middle[0], middle[1], middle[2], kFarFromSceneMetres);
      out << file.fileName << place << text;
      ++warnings;
    }
  }
};

}  // namespace

// These file names also stand in kGameNameKinds, so a renamed file has to be changed in both. A
// file that cannot be read leaves its list unloaded, and no error is given.
void LoadGameNameLists(const std::string& gameNamesDir, GameNameLists& lists) {
  LoadGameNames(gameNamesDir + "/ped-models.tsv", lists.models);
  LoadGameNames(gameNamesDir + "/scenarios.tsv", lists.scenarios);
  LoadGameNames(gameNamesDir + "/propsets.tsv", lists.propsets);
  LoadGameNames(gameNamesDir + "/controls.tsv", lists.controls);
  LoadGameNames(gameNamesDir + "/weather.tsv", lists.weathers);
}

CheckedSceneFile CheckOneSceneFile(const std::filesystem::path& path, const GameNameLists& lists,
                                   std::ostream& out, int32_t shownLanguage) {
  CheckedSceneFile checked;
  std::ifstream stream(path, std::ios::binary);
  // The status starts at 2, so an unopened file needs no further mark.
  if (!stream) {
    out << reinterpret_cast<const char*>(path.u8string().c_str()) << ": cannot read the file\n";
    return checked;
  }
  std::ostringstream read;
  read << stream.rdbuf();
  checked.bytes = read.str();
  const std::string& bytes = checked.bytes;

  // Held on the heap because it is handed on to the caller in checked.file. The final move passes
  // only the pointer, so references to the scene stay good.
  auto file = std::make_unique<SceneFile>();
  SceneMessages messages{};
  const std::u8string name = path.u8string();
  // Without a language to show, the file is read in English. On failure the reader's messages are
  // the whole output, and checked.file stays null.
  if (!ReadSceneFile(bytes.data(), bytes.size(), reinterpret_cast<const char*>(name.c_str()), *file,
                     messages, shownLanguage == kNoLanguageShown ? kEnglish : shownLanguage)) {
    for (int i = 0; i < messages.count; ++i) out << messages.lines[i] << "\n";
    checked.status = 1;
    return checked;
  }

  Checker check{*file, bytes, out};
  const SceneDefinition& scene = file->scene;
  // The camp plays beside every modder's scene unless turned off; a scene of its name is the
  // camp itself, which it would replace.
  auto camp = std::make_unique<SceneFile>();
  SceneMessages campMessages{};
  // Read as built in, with no settings applied and its messages dropped: it serves here only for
  // its name, relationship groups and layers.
  ReadSceneFile(BuiltInSceneText(), BuiltInSceneSize(), kBuiltInSceneFileName, *camp, campMessages);
  const bool besideCamp =
      CompareNameIgnoringCase(scene.name, std::strlen(scene.name), camp->scene.name) != 0;
  for (int i = 0; i < scene.characterCount; ++i) {
    const CharacterDefinition& character = scene.characters[i];
    const std::string where = std::string("character \"") + character.id + "\"";
    // A model written by name is looked up by name, which can suggest a near one; otherwise only
    // the hash can be looked for.
    if (character.modelName)
      check.Name(lists.models, character.modelName, where.c_str());
    else
      check.ModelHash(lists.models, character.model, where.c_str());
    check.Scenarios(lists.scenarios, character.onSpawn, character.onSpawnCount,
                    where + " on_spawn");
    if (besideCamp) check.Relationship(character, camp->scene);
  }
  // The lists are compared crosswise, requests against removals. Two scenes that request the same
  // layer do not work against each other.
  if (besideCamp) {
    check.Layers(scene.requestedLayers, scene.requestedLayerCount, "request",
                 camp->scene.removedLayers, camp->scene.removedLayerCount, "removes");
    check.Layers(scene.removedLayers, scene.removedLayerCount, "remove",
                 camp->scene.requestedLayers, camp->scene.requestedLayerCount, "requests");
  }
  check.Scenarios(lists.scenarios, scene.setup, scene.setupCount, "set-up");
  for (int r = 0; r < scene.routineCount; ++r) {
    const RoutineDefinition& routine = scene.routines[r];
    for (int s = 0; s < routine.stateCount; ++s) {
      // States are told by their number from 0, as in HoursInPresence, while steps, prompts,
      // objects and prop sets are told from 1.
      const std::string where = std::string("routine \"") + scene.characters[routine.character].id +
                                "\" state " + std::to_string(s);
      check.Scenarios(lists.scenarios, routine.states[s].actions, routine.states[s].actionCount,
                      where);
    }
  }
  for (int i = 0; i < scene.propsetCount; ++i)
    check.Name(lists.propsets, scene.propsets[i].name,
               ("prop set " + std::to_string(i + 1)).c_str());
  const TalkDefinition& talk = file->talk;
  if (talk.talker == TalkerKind::ByModel && talk.talkerModel)
    check.Name(lists.models, talk.talkerModel, "[talker]");
  else if (talk.talker == TalkerKind::ByModel)
    check.ModelHash(lists.models, talk.talkerModelHash, "[talker]");
  for (int i = 0; i < talk.promptCount; ++i)
    check.Name(lists.controls, talk.prompts[i].control,
               ("prompt " + std::to_string(i + 1)).c_str());
  for (int i = 0; i < scene.present.weatherCount; ++i)
    if (scene.present.weatherNames[i])
      check.Name(lists.weathers, scene.present.weatherNames[i], "[present] weather");
  check.HoursInPresence(scene);
  check.Far(scene);
  if (shownLanguage != kNoLanguageShown) check.Texts(scene, talk, shownLanguage);

  out << file->fileName << ": scene \"" << scene.name << "\" reads without an error";
  if (check.warnings > 0) out << ", with " << check.warnings << " warning(s)";
  out << "\n";
  checked.status = 0;
  checked.file = std::move(file);
  return checked;
}

int CheckSceneFile(const std::string& path, const std::string& gameNamesDir, std::ostream& out,
                   int32_t shownLanguage) {
  GameNameLists lists;
  LoadGameNameLists(gameNamesDir, lists);
  // Going through a u8string makes the path read as UTF-8 on every platform; a plain char string
  // would be read in the platform's own encoding.
  return CheckOneSceneFile(std::filesystem::path(std::u8string(path.begin(), path.end())), lists,
                           out, shownLanguage)
      .status;
}

}  // namespace campsim
