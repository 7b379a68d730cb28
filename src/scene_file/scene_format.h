#pragma once

// The scene format in one place: every table a scene file may hold, each key of it with the kind
// of value it takes, its range, whether it must be given, and a line saying what it is for. The
// reader takes its known keys, its ranges and which keys it needs from here, and the editor
// schema (scenes/scene.schema.json) is printed from the same rows, so what an editor completes
// and flags while a modder types is what the reader will take. A new key is one row here, and
// then the reading of its value where the reader stores it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/hold_time.h"
#include "scene/scene_definition.h"
#include "scene_file/scene_file.h"
#include "settings/settings.h"
#include "talk/talk_definition.h"

constexpr int kMaxScenePoints = 64;
constexpr size_t kMaxIdentifierBytes = 31;  // ids of characters, points, states, conversations
constexpr size_t kMaxShownTextBytes = 63;   // a character's log name, a prompt name
// Far beyond the game's map, so only a slip of the pen is refused.
constexpr double kFarthestCoordinate = 20000.0;
constexpr double kMaxHeadingDegrees = 360.0;

enum class FieldKind : uint8_t {
  Identifier,   // a name the file gives its own things: 1 to high letters, digits, _ and -
  Reference,    // the name of a character, state or conversation of the file
  ShownText,    // text shown: low to high bytes of UTF-8 without control characters
  PlayerText,   // text a player sees: a ShownText, or a table of them by language code
  GameName,     // a model, scenario, prop set, speech line or group: 1 to high of A-Z a-z 0-9 _
  Hash,         // a game name or its hash, a whole number from 0 to 0xFFFFFFFF
  HashList,     // at most high hashes
  Control,      // INPUT_ then capitals, digits and _, at most high bytes
  Whole,        // a whole number from low to high
  Number,       // a number from low to high, with or without a fraction
  Switch,       // true or false
  On,           // only true: the key is left out rather than written false
  Place,        // [x, y, z], each from low to high, or the name of a point
  NamedPlaces,  // a table of at most high places, each under a name the file gives it
  Variation,    // a whole number from low to high, or [low, high] of them
  HourWindow,   // [from, to] of the game's clock: from low to high - 1, to low + 1 to high
  Table,        // a table of the rows of `table`
  TableList,    // low to high tables of the rows of `table`
};

enum class Presence : uint8_t {
  Optional,
  Required,
  OneOf,  // exactly one of the table's OneOf keys is given
};

// Where an action stands: a routine takes fewer kinds than a step, a set-up step names its
// character. A table's rows say where they may stand, a field that holds such tables says which.
using FieldUses = uint8_t;
constexpr FieldUses kUsedInRoutine = 1;
constexpr FieldUses kUsedInSetup = 2;
constexpr FieldUses kUsedOnSpawn = 4;
constexpr FieldUses kUsedEverywhere = kUsedInRoutine | kUsedInSetup | kUsedOnSpawn;

struct FieldTable;

struct FieldRule {
  const char* key;
  FieldKind kind;
  Presence presence;
  double low;   // numbers: the least; texts and lists: the fewest bytes or items
  double high;  // numbers: the most; texts and lists: the most bytes or items
  const char* description;
  const FieldTable* table = nullptr;  // the tables a Table or TableList holds
  FieldUses uses = kUsedEverywhere;   // a row: where it may stand; a table field: which rows
};

// The most keys one table of the format has, so a list of them fits on the stack.
constexpr size_t kMaxFieldsOfATable = 16;

struct FieldTable {
  const char* name;  // what the schema calls it
  const FieldRule* rules;
  size_t count;
  const char* description;
};

template <size_t N>
constexpr FieldTable Fields(const char* name, const FieldRule (&rules)[N],
                            const char* description) {
  static_assert(N <= kMaxFieldsOfATable, "a table of the format holds more keys than it may");
  return {name, rules, N, description};
}

constexpr bool UsedIn(const FieldRule& rule, FieldUses uses) { return (rule.uses & uses) != 0; }

// Never defined: a key looked up at compile time that its table lacks stops the build here.
void KeyMissingFromItsTable();

// The row of key in table, found while compiling, so the reader cannot name a key the table
// does not hold.
consteval const FieldRule& FieldOf(const FieldTable& table, std::string_view key) {
  for (size_t i = 0; i < table.count; ++i)
    if (key == table.rules[i].key) return table.rules[i];
  KeyMissingFromItsTable();
  return table.rules[0];
}

// clang-format off
inline constexpr FieldRule kLineRules[] = {
    {"target", FieldKind::GameName, Presence::OneOf, 1, kMaxGameNameBytes,
     "A speech line the targeted ped speaks, such as \"GREET_MED\""},
    {"player", FieldKind::GameName, Presence::OneOf, 1, kMaxGameNameBytes,
     "A speech line the player's character speaks"},
    {"variation", FieldKind::Variation, Presence::Required, 1, 99,
     "The line's variation: a fixed number, or [low, high] drawn anew each time it plays"},
};
inline constexpr FieldTable kLineFields =
    Fields("line", kLineRules, "One line of a conversation: who speaks which speech line");

inline constexpr FieldRule kConversationRules[] = {
    {"id", FieldKind::Identifier, Presence::Required, 1, kMaxIdentifierBytes,
     "The file's name for the conversation, which prompts name"},
    {"closing_guard", FieldKind::Switch, Presence::Optional, 0, 0,
     "Whether one more frame of suppressed prompts follows the last line (default true)"},
    {"lines", FieldKind::TableList, Presence::Required, 1, kMaxConversationLines,
     "The lines in order", &kLineFields},
};
inline constexpr FieldTable kConversationFields =
    Fields("conversation", kConversationRules, "A conversation a prompt plays");

inline constexpr FieldRule kPromptRules[] = {
    {"label", FieldKind::PlayerText, Presence::Required, 1, kMaxPromptLabelBytes,
     "The text on the prompt, or a table of it by language: { en = \"Chat\", fr = \"Causer\" }"},
    {"control", FieldKind::Control, Presence::Required, 0, kMaxControlNameBytes,
     "The control held, as the game names it, such as \"INPUT_CONTEXT_A\""},
    {"hold_ms", FieldKind::Whole, Presence::Optional, kMinHoldMs, kMaxHoldMs,
     "How long the control is held, in milliseconds (default 700)"},
    {"conversation", FieldKind::Reference, Presence::Required, 1, kMaxIdentifierBytes,
     "The id of the conversation it plays"},
};
inline constexpr FieldTable kPromptFields =
    Fields("prompt", kPromptRules, "A hold prompt on the talker");

inline constexpr FieldRule kTalkerRules[] = {
    {"model", FieldKind::Hash, Presence::OneOf, 1, kMaxGameNameBytes,
     "Any living ped of this model the player targets: a model name or its hash"},
    {"character", FieldKind::Reference, Presence::OneOf, 1, kMaxIdentifierBytes,
     "Only the scene's own character of this id"},
};
inline constexpr FieldTable kTalkerFields =
    Fields("talker", kTalkerRules, "Whom the scene's prompts appear on: give one of the two");

inline constexpr FieldRule kActionRules[] = {
    {"character", FieldKind::Reference, Presence::Optional, 1, kMaxIdentifierBytes,
     "The id of the character the step acts on (every step but a wait names one)", nullptr,
     kUsedInSetup},
    {"walk_to", FieldKind::Place, Presence::OneOf, -kFarthestCoordinate, kFarthestCoordinate,
     "The character walks to a place: [x, y, z] or a point's name"},
    {"outfit", FieldKind::Hash, Presence::OneOf, 1, kMaxGameNameBytes,
     "Dresses the character in an outfit of its own model: a hash or a name"},
    {"place_at", FieldKind::Place, Presence::OneOf, -kFarthestCoordinate, kFarthestCoordinate,
     "Puts the character at a place at once"},
    {"face", FieldKind::Number, Presence::OneOf, -kMaxHeadingDegrees, kMaxHeadingDegrees,
     "Turns the character to a heading, in degrees"},
    {"ground", FieldKind::On, Presence::OneOf, 0, 0,
     "Places the character on the ground properly"},
    {"wait", FieldKind::Whole, Presence::OneOf, 0, 600000,
     "The scene waits this many milliseconds"},
    {"scenario", FieldKind::GameName, Presence::OneOf, 1, kMaxGameNameBytes,
     "Starts a scenario where the character stands"},
    {"wander", FieldKind::On, Presence::OneOf, 0, 0, "The character wanders about"},
    {"value", FieldKind::Switch, Presence::Optional, 0, 0,
     "What config_flag sets the flag to", nullptr, kUsedInSetup | kUsedOnSpawn},
    {"config_flag", FieldKind::Whole, Presence::OneOf, 0, 1023,
     "Sets a ped config flag to value", nullptr, kUsedInSetup | kUsedOnSpawn},
    {"wild", FieldKind::Switch, Presence::OneOf, 0, 0, "Whether an animal is wild", nullptr,
     kUsedInSetup | kUsedOnSpawn},
    {"random_components", FieldKind::Whole, Presence::OneOf, 0, 255,
     "Gives the character a random component variation", nullptr, kUsedInSetup | kUsedOnSpawn},
    {"prompt_name", FieldKind::PlayerText, Presence::OneOf, 1, kMaxShownTextBytes,
     "The name the game shows on the character's prompts, or a table of it by language", nullptr,
     kUsedInSetup | kUsedOnSpawn},
};
inline constexpr FieldTable kActionFields =
    Fields("action", kActionRules, "One thing done, named by its one key");

inline constexpr FieldRule kStateRules[] = {
    {"name", FieldKind::Identifier, Presence::Optional, 1, kMaxIdentifierBytes,
     "The state's name, for next and the messages"},
    {"at_once", FieldKind::On, Presence::OneOf, 0, 0,
     "Condition: acts in the first tick in which it is current"},
    {"after_ms", FieldKind::Whole, Presence::OneOf, 0, 86400000,
     "Condition: the scene's shared timer has run this many milliseconds"},
    {"arrived_at", FieldKind::Place, Presence::OneOf, -kFarthestCoordinate, kFarthestCoordinate,
     "Condition: the character is within 1.0 of the place"},
    {"hours", FieldKind::HourWindow, Presence::OneOf, 0, 24,
     "Condition: the game's hour is in [from, to): from 0 to 23, to 1 to 24; [22, 6] crosses "
     "midnight"},
    {"actions", FieldKind::TableList, Presence::Optional, 0, kMaxActionsPerState,
     "What the state does, in order", &kActionFields, kUsedInRoutine},
    {"next", FieldKind::Reference, Presence::Optional, 1, kMaxIdentifierBytes,
     "The name of the state that follows (default: the one written after it)"},
    {"reset_timer", FieldKind::Switch, Presence::Required, 0, 0,
     "Whether acting resets the scene's shared timer"},
};
inline constexpr FieldTable kStateFields =
    Fields("state", kStateRules, "A state of a routine: one condition, its actions, what follows");

inline constexpr FieldRule kRoutineRules[] = {
    {"character", FieldKind::Reference, Presence::Required, 1, kMaxIdentifierBytes,
     "The id of the character whose day it is"},
    {"states", FieldKind::TableList, Presence::Required, 1, kMaxRoutineStates,
     "The states, numbered from 0 in the order written", &kStateFields},
};
inline constexpr FieldTable kRoutineFields =
    Fields("routine", kRoutineRules, "A character's day as a table of states");

inline constexpr FieldRule kSetupRules[] = {
    {"steps", FieldKind::TableList, Presence::Optional, 0, kMaxSetupSteps,
     "Steps in order, once every character exists", &kActionFields, kUsedInSetup},
};
inline constexpr FieldTable kSetupFields =
    Fields("setup", kSetupRules, "What is done once every character exists");

inline constexpr FieldRule kPropsetRules[] = {
    {"name", FieldKind::GameName, Presence::Required, 1, kMaxGameNameBytes, "The prop set"},
    {"place", FieldKind::Place, Presence::Required, -kFarthestCoordinate, kFarthestCoordinate,
     "Where: [x, y, z] or a point's name"},
};
inline constexpr FieldTable kPropsetFields =
    Fields("propset", kPropsetRules, "A prop set placed once");

inline constexpr FieldRule kObjectRules[] = {
    {"model", FieldKind::Hash, Presence::Required, 1, kMaxGameNameBytes,
     "The object's model: a hash, or the name the game hashes"},
    {"place", FieldKind::Place, Presence::Required, -kFarthestCoordinate, kFarthestCoordinate,
     "Where: [x, y, z] or a point's name"},
    {"yaw", FieldKind::Number, Presence::Optional, -kMaxHeadingDegrees, kMaxHeadingDegrees,
     "Its turn about the vertical, in degrees (default 0)"},
};
inline constexpr FieldTable kObjectFields = Fields("object", kObjectRules, "A thing placed once");

inline constexpr FieldRule kCharacterRules[] = {
    {"id", FieldKind::Identifier, Presence::Required, 1, kMaxIdentifierBytes,
     "The file's name for the character, used by steps, routines and the talker"},
    {"name", FieldKind::ShownText, Presence::Optional, 1, kMaxShownTextBytes,
     "How the log names it (default: the id)"},
    {"model", FieldKind::Hash, Presence::Required, 1, kMaxGameNameBytes,
     "Its ped model: a name such as \"cs_mrsadler\", or its hash"},
    {"place", FieldKind::Place, Presence::Required, -kFarthestCoordinate, kFarthestCoordinate,
     "Where it is spawned: [x, y, z] or a point's name"},
    {"heading", FieldKind::Number, Presence::Optional, -kMaxHeadingDegrees, kMaxHeadingDegrees,
     "Which way it faces when spawned, in degrees (default 0)"},
    {"relationship", FieldKind::GameName, Presence::Required, 1, kMaxGameNameBytes,
     "Its relationship group, such as \"REL_GANG_DUTCHS\""},
    {"on_spawn", FieldKind::TableList, Presence::Optional, 0, kMaxSpawnSteps,
     "Steps applied in the attempt that spawned it", &kActionFields, kUsedOnSpawn},
};
inline constexpr FieldTable kCharacterFields =
    Fields("character", kCharacterRules, "A character the scene spawns");

inline constexpr FieldRule kMapLayerRules[] = {
    {"request", FieldKind::HashList, Presence::Optional, 0, kMaxMapLayers,
     "Layers requested on every tick: hashes or names"},
    {"remove", FieldKind::HashList, Presence::Optional, 0, kMaxMapLayers,
     "Layers removed on every tick: hashes or names"},
};
inline constexpr FieldTable kMapLayerFields =
    Fields("map_layers", kMapLayerRules, "Map data kept loaded or away");

inline constexpr FieldRule kPresentRules[] = {
    {"hours", FieldKind::HourWindow, Presence::Optional, 0, 24,
     "The game's hours it is there in, [from, to): from 0 to 23, to 1 to 24; [21, 5] crosses "
     "midnight"},
    {"weather", FieldKind::HashList, Presence::Optional, 1, kMaxPresentWeathers,
     "The weather types it is there in, such as [\"RAIN\", \"THUNDERSTORM\"]: names or hashes"},
    {"within", FieldKind::Number, Presence::Optional, 10, 1000,
     "It is there while the player is this many metres or fewer from its heart's spawn place"},
};
inline constexpr FieldTable kPresentFields =
    Fields("present", kPresentRules,
           "When the scene is in the world: every condition given must hold (default: always)");

inline constexpr FieldRule kSceneRules[] = {
    {"format", FieldKind::Whole, Presence::Optional, 1, kSceneFormat,
     "The version of the scene format the file is written in (default 1)"},
    {"name", FieldKind::Identifier, Presence::Required, 1, kMaxSceneNameBytes,
     "The scene's name: in the log, and how the settings turn it off"},
    {"heart", FieldKind::Reference, Presence::Optional, 1, kMaxIdentifierBytes,
     "The id of the character whose disappearance means the scene is gone (default: the first)"},
    {"points", FieldKind::NamedPlaces, Presence::Optional, 0, kMaxScenePoints,
     "Places named once: name = [x, y, z]"},
    {"map_layers", FieldKind::Table, Presence::Optional, 0, 0, "Map data kept loaded or away",
     &kMapLayerFields},
    {"present", FieldKind::Table, Presence::Optional, 0, 0, "When the scene is in the world",
     &kPresentFields},
    {"characters", FieldKind::TableList, Presence::Required, 1, kMaxCharacters,
     "Who is there, spawned in the order written", &kCharacterFields},
    {"objects", FieldKind::TableList, Presence::Optional, 0, kMaxObjects, "Things placed once",
     &kObjectFields},
    {"propsets", FieldKind::TableList, Presence::Optional, 0, kMaxPropsets,
     "Prop sets placed once", &kPropsetFields},
    {"setup", FieldKind::Table, Presence::Optional, 0, 0,
     "What is done once every character exists", &kSetupFields},
    {"routines", FieldKind::TableList, Presence::Optional, 0, kMaxCharacters,
     "Each character's day, at most one per character", &kRoutineFields},
    {"talker", FieldKind::Table, Presence::Optional, 0, 0, "Whom the prompts appear on",
     &kTalkerFields},
    {"prompts", FieldKind::TableList, Presence::Optional, 0, kMaxPrompts,
     "Hold prompts on the talker", &kPromptFields},
    {"conversations", FieldKind::TableList, Presence::Optional, 0, kMaxConversations,
     "What the prompts play", &kConversationFields},
};
inline constexpr FieldTable kSceneFields = Fields(
    "scene", kSceneRules, "A scene: its characters, objects and prop sets, their days and talk");
// clang-format on
