// What a scene makes and how it dresses it: named points, map layers, characters, objects, prop
// sets and the set-up's steps.

#include <cstring>

#include "scene_file/scene_reading.h"
#include "scene_file/shown_text.h"

namespace {

// Fills the slot at index in the scratch scene. An error does not end the work: each field is
// tried in turn, so one reading can report several mistakes in the same character. The id is read
// first because later messages name the character by it.
void ReadCharacter(SceneReading& reading, const toml::table& table, int index) {
  SceneDefinition& scene = reading.scratch->scene;
  CharacterDefinition& character = scene.characters[index];
  // Numbered from 1 for people: index 2 is "character 3" in messages, until a readable id takes
  // the number's place.
  Subject what = Describe("character %d", index + 1);
  char id[kMaxIdentifierBytes + 1] = {};
  if (const toml::node* node = Required(reading, table, what, FieldOf(kCharacterFields, "id"))) {
    if (ReadIdentifier(reading, *node, what, "id", id)) {
      // Only earlier characters are compared, so a clash is reported at the later one. There is no
      // break: if characters 1, 2 and 3 share an id, the third gets two errors, one naming
      // character 1 and one naming character 2.
      for (int other = 0; other < index; ++other) {
        // An earlier character whose id could not be read has none stored and must be passed over
        // before strcmp. Stored ids are read through ScratchText, not directly through the
        // pointer.
        if (scene.characters[other].id &&
            std::strcmp(ScratchText(reading, scene.characters[other].id), id) == 0)
          Error(reading, At(*node), "%s id \"%s\" is already the id of character %d", what.text, id,
                other + 1);
      }
      // A duplicate id is stored too, so the rest of this character can still be read and named.
      character.id = StoreText(reading, At(*node), id, std::strlen(id));
      what = Describe("character \"%s\"", id);
    }
  }
  // Waits until the id has been tried, so a message about an unknown key can name the character by
  // it.
  CheckKeys(reading, table, what, kCharacterFields);
  constexpr const FieldRule& kName = FieldOf(kCharacterFields, "name");
  if (const toml::node* node = table.get(kName.key))
    ReadShownText(reading, *node, what, kName, &character.name);
  else
    character.name = character.id;
  // Keeps the hash and also the model's name, unlike an object, which keeps the hash alone.
  if (const toml::node* node = Required(reading, table, what, FieldOf(kCharacterFields, "model")))
    ReadHash(reading, *node, what, "model", &character.model, &character.modelName);
  if (const toml::node* node = Required(reading, table, what, FieldOf(kCharacterFields, "place")))
    ReadPoint(reading, *node, what, "place", &character.position);
  // Set before the optional key is looked up, so a character without a heading faces 0 and
  // ReadNumber only has to replace it.
  character.heading = 0.0f;
  constexpr const FieldRule& kHeading = FieldOf(kCharacterFields, "heading");
  if (const toml::node* node = table.get(kHeading.key))
    ReadNumber(reading, *node, what, kHeading, &character.heading);
  if (const toml::node* node =
          Required(reading, table, what, FieldOf(kCharacterFields, "relationship")))
    ReadGameName(reading, *node, what, "relationship", &character.relationship);
  constexpr const FieldRule& kOnSpawn = FieldOf(kCharacterFields, "on_spawn");
  // The row's upper limit is also the room in character.onSpawn. Rows hold their ranges as double,
  // hence the cast to a count.
  if (const toml::node* node = table.get(kOnSpawn.key))
    character.onSpawnCount =
        ReadActions(reading, *node, Describe("%s on_spawn", what.text), "steps", ActionUse::Spawn,
                    character.onSpawn, static_cast<int>(kOnSpawn.high));
}

}  // namespace

// Gathers the named points into reading.points, where pointCount is both the number kept and the
// next free slot. It moves on only after a point's name and place have both been read, so a bad
// entry's slot is used again by the next one.
void ReadPoints(SceneReading& reading, const toml::table& root) {
  const toml::node* node = root.get("points");
  if (!node) return;
  const toml::table* points = AsTable(reading, *node, Describe("the scene"), "points");
  if (!points) return;
  // toml++ keeps a table's keys sorted, so points are stored in key order, not the order written.
  // TOML itself forbids a key twice in one table, so no search for duplicates is made here.
  for (auto&& [key, value] : *points) {
    if (!WithinLimit(reading, value, Describe("[points]"), reading.pointCount,
                     static_cast<int>(FieldOf(kSceneFields, "points").high), "points"))
      break;
    NamedPoint& point = reading.points[reading.pointCount];
    // Must come before the copy below, which has no length check of its own and relies on the name
    // fitting with its terminator.
    if (!IsSceneIdentifier(key.str())) {
      Error(reading, At(key),
            "[points] has the point %s, which is not a name the file may use: 1 to %u letters, "
            "digits, _ and -",
            ShownText(key.str()).text, static_cast<unsigned>(kMaxIdentifierBytes));
      continue;
    }
    std::memcpy(point.name, key.str().data(), key.str().size());
    // The key is a string view with a length and no promised terminator, so the end is written by
    // hand.
    point.name[key.str().size()] = '\0';
    if (ReadPoint(reading, value, Describe("[points]"), point.name, &point.point))
      ++reading.pointCount;
  }
}

void ReadMapLayers(SceneReading& reading, const toml::table& root) {
  const toml::node* node = root.get("map_layers");
  if (!node) return;
  const toml::table* layers = AsTable(reading, *node, Describe("the scene"), "map_layers");
  if (!layers) return;
  CheckKeys(reading, *layers, Describe("[map_layers]"), kMapLayerFields);
  SceneDefinition& scene = reading.scratch->scene;
  // Reads one of the two lists and returns its count; a list left out gives 0, independently of
  // the other.
  const auto read = [&](const FieldRule& rule, Hash* out) {
    const toml::node* node = layers->get(rule.key);
    return node ? ReadHashList(reading, *node, Describe("[map_layers]"), rule, "layers", out,
                               nullptr)
                : 0;
  };
  scene.requestedLayerCount = read(FieldOf(kMapLayerFields, "request"), scene.requestedLayers);
  scene.removedLayerCount = read(FieldOf(kMapLayerFields, "remove"), scene.removedLayers);
}

void ReadCharacters(SceneReading& reading, const toml::table& root) {
  SceneDefinition& scene = reading.scratch->scene;
  // A character that could not be read still counts, so later ones keep their numbers.
  scene.characterCount =
      ReadTableList(reading, root, FieldOf(kSceneFields, "characters"), "characters", "character",
                    [&](const toml::table& table, int i) {
                      // Raised before the character is read, so during the reading the count
                      // already covers the one at hand, but none after it. The total returned by
                      // ReadTableList replaces it at the end.
                      scene.characterCount = i + 1;
                      ReadCharacter(reading, table, i);
                    });
  // Reached with no key as well as with an empty list. The error points at the list when there is
  // one, else at the file's root table.
  if (scene.characterCount == 0) {
    const toml::node* list = root.get("characters");
    Error(reading, At(list ? *list : static_cast<const toml::node&>(root)),
          "the scene has no characters; it needs at least one ([[characters]])");
  }
}

void ReadObjects(SceneReading& reading, const toml::table& root) {
  SceneDefinition& scene = reading.scratch->scene;
  scene.objectCount =
      ReadTableList(reading, root, FieldOf(kSceneFields, "objects"), "objects", "object",
                    [&](const toml::table& table, int i) {
                      const Subject what = Describe("object %d", i + 1);
                      CheckKeys(reading, table, what, kObjectFields);
                      ObjectDefinition& object = scene.objects[i];
                      // ReadHash wants somewhere to put the name; an object keeps only the hash,
                      // so this one is dropped.
                      const char* name = nullptr;
                      if (const toml::node* node =
                              Required(reading, table, what, FieldOf(kObjectFields, "model")))
                        ReadHash(reading, *node, what, "model", &object.model, &name);
                      if (const toml::node* node =
                              Required(reading, table, what, FieldOf(kObjectFields, "place")))
                        ReadPoint(reading, *node, what, "place", &object.position);
                      // The default for an object without a yaw, replaced only when the key is
                      // present.
                      object.yaw = 0.0f;
                      constexpr const FieldRule& kYaw = FieldOf(kObjectFields, "yaw");
                      if (const toml::node* node = table.get(kYaw.key))
                        ReadNumber(reading, *node, what, kYaw, &object.yaw);
                    });
}

void ReadPropsets(SceneReading& reading, const toml::table& root) {
  SceneDefinition& scene = reading.scratch->scene;
  scene.propsetCount =
      ReadTableList(reading, root, FieldOf(kSceneFields, "propsets"), "prop sets", "prop set",
                    [&](const toml::table& table, int i) {
                      const Subject what = Describe("prop set %d", i + 1);
                      CheckKeys(reading, table, what, kPropsetFields);
                      PropsetDefinition& propset = scene.propsets[i];
                      if (const toml::node* node =
                              Required(reading, table, what, FieldOf(kPropsetFields, "name")))
                        ReadGameName(reading, *node, what, "name", &propset.name);
                      if (const toml::node* node =
                              Required(reading, table, what, FieldOf(kPropsetFields, "place")))
                        ReadPoint(reading, *node, what, "place", &propset.position);
                    });
}

// A file without [setup], or a [setup] without steps, returns early and leaves scene.setupCount as
// the scratch scene held it.
void ReadSetup(SceneReading& reading, const toml::table& root) {
  const toml::node* node = root.get("setup");
  if (!node) return;
  const Subject what = Describe("[setup]");
  const toml::table* setup = AsTable(reading, *node, Describe("the scene"), "setup");
  if (!setup) return;
  CheckKeys(reading, *setup, what, kSetupFields);
  constexpr const FieldRule& kSteps = FieldOf(kSetupFields, "steps");
  const toml::node* steps = setup->get(kSteps.key);
  if (!steps) return;
  SceneDefinition& scene = reading.scratch->scene;
  // ActionUse::Setup tells the shared action reader which kind of step this is, as
  // ActionUse::Spawn does for a character's on_spawn.
  scene.setupCount = ReadActions(reading, *steps, Describe("set-up"), kSteps.key, ActionUse::Setup,
                                 scene.setup, static_cast<int>(kSteps.high));
}
