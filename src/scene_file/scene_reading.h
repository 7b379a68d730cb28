#pragma once

// What the parts of the scene reader share while one file is read: the scratch copy being
// filled, the errors found so far, the named points, and the checks every field goes through.
// Each check reports its own error and says whether the value may be used; a reader goes on
// after an error, so one pass finds every error of the file.

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scene_file/scene_file.h"
#include "scene_file/scene_format.h"
#include "scene_file/toml_config.h"

struct Where {
  uint32_t line;
  uint32_t column;
};

Where At(const toml::node& node);
Where At(const toml::key& key);
bool Before(Where a, Where b);  // in the order of the file

// Names what a message is about: `character "dog"`, `routine "sadie" state 3`.
struct Subject {
  char text[112];
};
Subject Describe(const char* format, ...) __attribute__((format(printf, 1, 2)));

struct PendingError {
  Where where;
  char text[kMaxSceneMessageBytes];
};

struct NamedPoint {
  char name[kMaxIdentifierBytes + 1];
  Vector3 point;
};

struct SceneReading {
  SceneFile* scratch;    // filled while reading; copied to the caller's only when sound
  const char* textHome;  // where the texts will live: what the definitions' pointers take
  PendingError errors[kMaxShownSceneErrors];
  int errorCount;  // all errors found, also those past the ones kept
  NamedPoint points[kMaxScenePoints];
  int pointCount;
  // Whether toml++ read a copy with continuation letters written as escapes (parser_text.h), so
  // columns it gives must be mapped back to the file's.
  bool columnsRewritten;
  int32_t language;  // whose text of a table of languages is kept: an index of kLanguageCodes
};

void Error(SceneReading& reading, Where where, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// The keys a table may have are the rows of its format table that may stand where it is (uses).
// Any other key is an error that names the nearest known key, when one is near, and all of them.
void CheckKeys(SceneReading& reading, const toml::table& table, const Subject& what,
               const FieldTable& fields, FieldUses uses = kUsedEverywhere);

// Of names, the one a text that matches none of them most likely meant: one or two slips of the
// pen away, in a text long enough for that to say something; otherwise nullptr.
const char* NearestKnown(const char* const* names, size_t count, std::string_view text);
// The end of a message about a name that is not there: " (nearest known: NAME)", or nothing.
struct NearestHintText {
  char text[kMaxIdentifierBytes + 24];
};
NearestHintText NearestHint(const char* const* names, size_t count, std::string_view text);

// The value of the key of a required row, or nullptr; a missing one is an error at the table.
const toml::node* Required(SceneReading& reading, const toml::table& table, const Subject& what,
                           const FieldRule& rule);

// What the value is, for messages: "a string", "a whole number" ...
const char* KindOf(const toml::node& node);

// Typed values. Each says what is wrong with the value, where it stands, and returns false.
const toml::table* AsTable(SceneReading& reading, const toml::node& node, const Subject& what,
                           const char* field);
const toml::array* AsArray(SceneReading& reading, const toml::node& node, const Subject& what,
                           const char* field);
bool ReadWhole(SceneReading& reading, const toml::node& node, const Subject& what,
               const char* field, int64_t low, int64_t high, int64_t* out);
bool ReadNumber(SceneReading& reading, const toml::node& node, const Subject& what,
                const char* field, double low, double high, float* out);
// The same, in the range of the value's row of the format.
bool ReadWhole(SceneReading& reading, const toml::node& node, const Subject& what,
               const FieldRule& rule, int64_t* out);
bool ReadNumber(SceneReading& reading, const toml::node& node, const Subject& what,
                const FieldRule& rule, float* out);
bool ReadSwitch(SceneReading& reading, const toml::node& node, const Subject& what,
                const char* field, bool* out);
// A hash written in hex (0x155E51DB) or the name the game hashes ("cs_mrsadler"); *name is the
// name as stored, or nullptr when the file gave a hash.
bool ReadHash(SceneReading& reading, const toml::node& node, const Subject& what, const char* field,
              Hash* out, const char** name);
// A game identifier: a model, scenario, prop set, speech line, relationship group.
bool ReadGameName(SceneReading& reading, const toml::node& node, const Subject& what,
                  const char* field, const char** out);
// A control as the game spells it: INPUT_ then capitals, digits and underscores.
bool ReadControl(SceneReading& reading, const toml::node& node, const Subject& what,
                 const char* field, const char** out);
// Shown text: well-formed UTF-8 without control characters, rule.low to rule.high bytes.
bool ReadShownText(SceneReading& reading, const toml::node& node, const Subject& what,
                   const FieldRule& rule, const char** out);
// The same, checked but not stored: the text, or nullptr after its error.
const std::string* CheckShownText(SceneReading& reading, const toml::node& node,
                                  const Subject& what, const FieldRule& rule);
// Text a player sees: a shown text, or a table of them by language code ({ en = "Chat", fr =
// "Causer" }) of which only the one in the reading's language is kept; without it, the English
// one; without that, the one written first. Every text of the table is checked.
bool ReadPlayerText(SceneReading& reading, const toml::node& node, const Subject& what,
                    const FieldRule& rule, const char** out);
// [from, to] of the game's clock in whole hours: from 0 to 23, to 1 to 24, never the same hour.
bool ReadHourWindow(SceneReading& reading, const toml::node& node, const Subject& what,
                    const FieldRule& rule, uint8_t* from, uint8_t* to);
// A list of rule.low to rule.high hashes, each a name or a number; returns how many were read.
// names, when given, gets each name as stored (nullptr for a number).
int ReadHashList(SceneReading& reading, const toml::node& node, const Subject& what,
                 const FieldRule& rule, const char* things, Hash* out, const char** names);
// A name the file gives its own things: letters, digits, _ and -, 1 to 31 bytes.
bool ReadIdentifier(SceneReading& reading, const toml::node& node, const Subject& what,
                    const char* field, char (&out)[kMaxIdentifierBytes + 1]);
bool IsSceneIdentifier(std::string_view text);
// Three numbers [x, y, z], or the name of a point of [points].
bool ReadPoint(SceneReading& reading, const toml::node& node, const Subject& what,
               const char* field, Vector3* out);

// The index of the character or conversation the text names; -1, with an error, when none does.
int FindCharacter(SceneReading& reading, const toml::node& node, const Subject& what,
                  const char* field);
int FindConversation(SceneReading& reading, const toml::node& node, const Subject& what,
                     const char* field);

// Stores text in the scene's text store; nullptr, with an error at `where`, when it is full.
const char* StoreText(SceneReading& reading, Where where, const char* text, size_t size);
// A stored text as it reads while the scene is still being read (its pointer already refers to
// where the text will live).
const char* ScratchText(const SceneReading& reading, const char* stored);

// An item beyond a table's limit is an error at that item; true while there is room.
bool WithinLimit(SceneReading& reading, const toml::node& item, const Subject& what, int count,
                 int limit, const char* things);

// [[key]]: a list whose items are tables, each read by `read` as item i (from 0); items past
// the limit are an error. Returns how many items there were, read or not.
template <typename ReadItem>
int ReadTableList(SceneReading& reading, const toml::table& root, const FieldRule& rule,
                  const char* things, const char* thing, ReadItem read) {
  const char* key = rule.key;
  const int limit = static_cast<int>(rule.high);
  const toml::node* node = root.get(key);
  if (!node) return 0;
  const toml::array* list = AsArray(reading, *node, Describe("the scene"), key);
  if (!list) return 0;
  int count = 0;
  for (size_t i = 0; i < list->size(); ++i) {
    const toml::node& item = *list->get(i);
    if (!WithinLimit(reading, item, Describe("the scene"), static_cast<int>(i), limit, things))
      break;
    count = static_cast<int>(i + 1);
    if (const toml::table* table =
            AsTable(reading, item, Describe("%s %u", thing, static_cast<unsigned>(i + 1)), ""))
      read(*table, static_cast<int>(i));
  }
  return count;
}

// Where an action may stand decides which kinds it may be and whether it names its character.
enum class ActionUse : uint8_t { Routine, Setup, Spawn };
bool ReadAction(SceneReading& reading, const toml::node& node, const Subject& what, ActionUse use,
                SceneAction* out);
// A list of actions, at most `limit`; returns how many were read.
int ReadActions(SceneReading& reading, const toml::node& node, const Subject& what,
                const char* field, ActionUse use, SceneAction* out, int limit);

// The parts of a scene, in the order the reader takes them: points before everything that
// names them, characters before routines and steps, conversations before prompts.
void ReadPoints(SceneReading& reading, const toml::table& root);
void ReadMapLayers(SceneReading& reading, const toml::table& root);
void ReadPresent(SceneReading& reading, const toml::table& root);
void ReadCharacters(SceneReading& reading, const toml::table& root);
void ReadObjects(SceneReading& reading, const toml::table& root);
void ReadPropsets(SceneReading& reading, const toml::table& root);
void ReadSetup(SceneReading& reading, const toml::table& root);
void ReadRoutines(SceneReading& reading, const toml::table& root);
void ReadTalk(SceneReading& reading, const toml::table& root);
