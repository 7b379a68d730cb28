/*
 * Checks a scene file outside the game. The plugin's reader goes first, and if it refuses the file
 * its messages are printed and nothing else is looked at. Otherwise the name lists are loaded and
 * the scene's characters, set-up, routines, prop sets, talker and prompts are walked, with Checker
 * writing and counting the warnings. The scene is also held against the built-in camp, for
 * relationship groups and map layers that would affect both. Warnings never change the exit
 * status.
 */
#include "sim/scene_check/scene_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "scene_file/scene_file.h"
#include "text/name_list.h"
#include "text/nearest_name.h"

namespace campsim {
namespace {

// One of the game's lists, sorted as NameList needs, with the hashes the file gives.
struct GameNames {
  // Put into messages with an "s" added for the plural, so it must be a singular that takes one.
  const char* kind;  // "ped model", ...
  std::vector<std::string> names;
  // These point into the strings of names, and list points into this array. Neither vector may
  // change once list is set, and a copy of the struct would still point into the original.
  std::vector<const char*> pointers;
  // For models that a scene gives as a number, where there is no name to look up.
  std::set<Hash> hashes;
  NameList list{};
  // While false, the checks against this list pass in silence, so a missing list gives no warnings
  // instead of one for every name.
  bool loaded = false;
};

// Each line is a hexadecimal hash, a tab and the name: "0000002A", a tab and "foo" give the hash
// 42 and the name "foo". Empty lines, comments and lines without a tab are skipped. What stands
// before the tab must be a hexadecimal number, as stoul throws on anything else.
void LoadGameNames(const std::string& path, GameNames& names) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    names.hashes.insert(static_cast<Hash>(std::stoul(line.substr(0, tab), nullptr, 16)));
    names.names.push_back(line.substr(tab + 1));
  }
  std::sort(names.names.begin(), names.names.end(), [](const std::string& a, const std::string& b) {
    return CompareNameIgnoringCase(a.data(), a.size(), b.c_str()) < 0;
  });
  // Taken only after the sort, which moves the strings about and would leave earlier pointers on
  // the wrong names.
  for (const std::string& name : names.names) names.pointers.push_back(name.c_str());
  names.list = NameList{names.pointers.data(), names.pointers.size()};
  names.loaded = !names.names.empty();
}

// Where "text" first stands in quotes in the file, for a warning a modder can find.
std::string PlaceOf(const std::string& bytes, const std::string& text) {
  // The quotes are part of the search, so a name that is only a piece of a longer one is not
  // matched. When nothing matches, the warning simply goes without a place.
  const size_t at = bytes.find("\"" + text + "\"");
  if (at == std::string::npos) return "";
  size_t line = 1, column = 1;
  // Columns count characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are passed over. The
  // loop counts the opening quote as well, hence the 1 taken off at the end. After seven
  // characters on a line the column stands at 8, the quote makes it 9, and 8 is reported.
  for (size_t i = 0; i <= at; ++i) {
    if (bytes[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
      ++column;
    }
  }
  return " line " + std::to_string(line) + ", column " + std::to_string(column - 1);
}

// Holds references only, so the scene file, its bytes and the stream must outlive it.
struct Checker {
  const SceneFile& file;
  const std::string& bytes;
  std::ostream& out;
  int warnings = 0;

  // Warns when text is not in the list, ignoring a list that was not loaded. The nearest name is
  // left out when there is none to offer.
  void Name(const GameNames& names, const char* text, const char* where) {
    if (!names.loaded || FindName(names.list, text, std::char_traits<char>::length(text))) return;
    const NearestName nearest =
        FindNearestName(names.list, text, std::char_traits<char>::length(text));
    out << file.fileName << PlaceOf(bytes, text) << ": warning: " << where << ": the " << names.kind
        << " \"" << text << "\" is not in the game's list of " << names.kind << "s";
    if (nearest.name) out << " (nearest known: " << nearest.name << ")";
    out << "; used as written\n";
    ++warnings;
  }

  // With only a number to go by there is no nearest name to suggest and no quoted text to find a
  // line for.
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
    // The tests run left to right and stop at the first mismatch, so a group shorter than the
    // prefix is not read past its terminator.
    const bool games = (group[0] == 'R' || group[0] == 'r') &&
                       (group[1] == 'E' || group[1] == 'e') &&
                       (group[2] == 'L' || group[2] == 'l') && group[3] == '_';
    if (!games) return;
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
    // Compares each pair, so a layer listed twice is warned of twice.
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

  void Scenarios(const GameNames& names, const SceneAction* actions, int count,
                 const std::string& where) {
    for (int i = 0; i < count; ++i) {
      // Only for this kind of action is the text looked up as a scenario name; the others are
      // passed over.
      if (actions[i].kind == ActionKind::TaskScenario) Name(names, actions[i].text, where.c_str());
    }
  }
};

}  // namespace

int CheckSceneFile(const std::string& path, const std::string& gameNamesDir, std::ostream& out) {
  // Binary mode keeps the bytes as they are stored, so the reader and PlaceOf work on the same
  // unaltered text.
  std::ifstream stream(path, std::ios::binary);
  if (!stream) {
    out << path << ": cannot read the file\n";
    return 2;
  }
  std::ostringstream read;
  read << stream.rdbuf();
  const std::string bytes = read.str();

  auto file = std::make_unique<SceneFile>();
  SceneMessages messages{};
  if (!ReadSceneFile(bytes.data(), bytes.size(), path.c_str(), *file, messages)) {
    for (int i = 0; i < messages.count; ++i) out << messages.lines[i] << "\n";
    return 1;
  }

  GameNames models{"ped model"}, scenarios{"scenario"}, propsets{"prop set"}, controls{"control"};
  LoadGameNames(gameNamesDir + "/ped-models.tsv", models);
  LoadGameNames(gameNamesDir + "/scenarios.tsv", scenarios);
  LoadGameNames(gameNamesDir + "/propsets.tsv", propsets);
  LoadGameNames(gameNamesDir + "/controls.tsv", controls);

  Checker check{*file, bytes, out};
  const SceneDefinition& scene = file->scene;
  // The camp plays beside every modder's scene unless turned off; a scene of its name is the
  // camp itself, which it would replace.
  auto camp = std::make_unique<SceneFile>();
  SceneMessages campMessages{};
  ReadSceneFile(BuiltInSceneText(), BuiltInSceneSize(), kBuiltInSceneFileName, *camp, campMessages);
  // The names are compared without case. For a scene that replaces the camp, the group and layer
  // checks are skipped, since there would be no camp beside it to clash with.
  const bool besideCamp =
      CompareNameIgnoringCase(scene.name, std::strlen(scene.name), camp->scene.name) != 0;
  for (int i = 0; i < scene.characterCount; ++i) {
    const CharacterDefinition& character = scene.characters[i];
    const std::string where = std::string("character \"") + character.id + "\"";
    // modelName is null when the scene gives the model as a hash, and then only the hash can be
    // checked.
    if (character.modelName)
      check.Name(models, character.modelName, where.c_str());
    else
      check.ModelHash(models, character.model, where.c_str());
    check.Scenarios(scenarios, character.onSpawn, character.onSpawnCount, where + " on_spawn");
    if (besideCamp) check.Relationship(character, camp->scene);
  }
  if (besideCamp) {
    // Called once each way: what the scene requests against what the camp removes, then the
    // reverse.
    check.Layers(scene.requestedLayers, scene.requestedLayerCount, "request",
                 camp->scene.removedLayers, camp->scene.removedLayerCount, "removes");
    check.Layers(scene.removedLayers, scene.removedLayerCount, "remove",
                 camp->scene.requestedLayers, camp->scene.requestedLayerCount, "requests");
  }
  check.Scenarios(scenarios, scene.setup, scene.setupCount, "set-up");
  for (int r = 0; r < scene.routineCount; ++r) {
    const RoutineDefinition& routine = scene.routines[r];
    for (int s = 0; s < routine.stateCount; ++s) {
      // routine.character is an index into the scene's characters. States are numbered from 0
      // here, while prop sets and prompts below are numbered from 1.
      const std::string where = std::string("routine \"") + scene.characters[routine.character].id +
                                "\" state " + std::to_string(s);
      check.Scenarios(scenarios, routine.states[s].actions, routine.states[s].actionCount, where);
    }
  }
  for (int i = 0; i < scene.propsetCount; ++i)
    check.Name(propsets, scene.propsets[i].name, ("prop set " + std::to_string(i + 1)).c_str());
  const TalkDefinition& talk = file->talk;
  // Only a talker chosen by model has a model to check, by name when there is one and otherwise by
  // hash.
  if (talk.talker == TalkerKind::ByModel && talk.talkerModel)
    check.Name(models, talk.talkerModel, "[talker]");
  else if (talk.talker == TalkerKind::ByModel)
    check.ModelHash(models, talk.talkerModelHash, "[talker]");
  for (int i = 0; i < talk.promptCount; ++i)
    check.Name(controls, talk.prompts[i].control, ("prompt " + std::to_string(i + 1)).c_str());

  out << file->fileName << ": scene \"" << scene.name << "\" reads without an error";
  if (check.warnings > 0) out << ", with " << check.warnings << " warning(s)";
  out << "\n";
  return 0;
}

}  // namespace campsim
