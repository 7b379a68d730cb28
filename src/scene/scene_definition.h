#pragma once

// A scene as the stages play it: what the set-up makes (map layers, characters, objects, prop
// sets), the steps that dress and start its characters, and each character's day as a table of
// states on the scene's one shared timer. A scene is read from its file at the script's start
// into fixed storage of this shape; the built-in camp is such a file too. Every text a scene
// names (a model, a scenario, a prompt name) points into the scene's own text store, which lives
// as long as the scene.
//
// The limits are what a scene file is held to: the reader refuses a scene beyond them, so every
// table fits its storage and nothing is allocated while the scene plays.

#include <cstddef>
#include <cstdint>

#include "game/types.h"

constexpr int kMaxScenes = 8;  // the built-in camp and modders' scenes, all at once
constexpr int kMaxCharacters = 8;
constexpr int kMaxObjects = 16;
constexpr int kMaxPropsets = 4;
constexpr int kMaxMapLayers = 16;  // requested, and as many removed
constexpr int kMaxSetupSteps = 32;
constexpr int kMaxSpawnSteps = 8;  // applied to a character in the attempt that spawned it
constexpr int kMaxPrompts = 8;     // on the scene's talker; their handles live in the scene's state
constexpr int kMaxRoutineStates = 32;
constexpr int kMaxActionsPerState = 16;  // the camp uses 6; the rest is a modder's room
constexpr int kMaxPresentWeathers = 8;   // weather types a scene may be there in
constexpr size_t kMaxSceneNameBytes = 31;
constexpr size_t kMaxGameNameBytes = 63;  // a model, scenario, prop set, speech line or control
constexpr size_t kMaxSceneFileBytes = 64 * 1024;
constexpr size_t kSceneTextStoreBytes = 16 * 1024;

// What a step of the set-up or of a routine does to its character. The first eight are a
// routine's; a set-up may use every kind.
enum class ActionKind : uint8_t {
  WalkTo,        // point
  Outfit,        // outfit: a meta-ped outfit of the character's own model
  PlaceAt,       // point
  Face,          // heading
  Ground,        // placed on the ground properly
  Wait,          // waitMs: the scene waits (SceneWait)
  TaskScenario,  // text: a scenario name, hashed by the game when used
  Wander,
  ConfigFlag,  // flag, value
  PromptName,  // text: the name the game shows on the character's prompts
  Wild,        // value: whether an animal is wild
  Variation,   // value: the random component variation
};

struct SceneAction {
  ActionKind kind = ActionKind::WalkTo;
  // Set-up steps only: the index of the character acted on; a wait ignores it. Every default is
  // zero, so the record of all scenes stays in zeroed storage instead of weighing on the file.
  int8_t character = 0;
  Vector3 point{};
  float heading = 0.0f;
  Hash outfit = 0;
  uint32_t waitMs = 0;
  const char* text = nullptr;
  int32_t flag = 0;
  int32_t value = 0;
};

enum class Condition : uint8_t {
  Always,   // acts in the first tick in which it is current
  Due,      // the scene's shared timer has run for at least dueMs
  Arrived,  // the character is within 1.0 of the point
  Hours,    // the game's hour, as last read, is in [fromHour, toHour); from > to crosses midnight
};

struct StateCondition {
  Condition kind = Condition::Always;
  uint32_t dueMs = 0;
  Vector3 point{};
  uint8_t fromHour = 0;  // 0 to 23
  uint8_t toHour = 0;    // 1 to 24, not included
};

enum class Timer : uint8_t { Unchanged, Reset };

struct RoutineState {
  StateCondition when;
  SceneAction actions[kMaxActionsPerState];
  int32_t actionCount = 0;
  int32_t next = 0;
  Timer timer = Timer::Unchanged;
};

struct RoutineDefinition {
  int32_t character = 0;  // index into the scene's characters
  RoutineState states[kMaxRoutineStates];
  int32_t stateCount = 0;
};

struct CharacterDefinition {
  const char* id;         // the scene file's name for it, used by its routine and steps
  const char* name;       // for the log: "Sadie", "the dog"
  const char* modelName;  // as written, for messages; nullptr when the file gave a hash
  Hash model;
  Vector3 position;
  float heading;
  // Every spawn joins this relationship group, friendly with the player's group both ways.
  const char* relationship;
  SceneAction onSpawn[kMaxSpawnSteps];  // in the attempt that spawned it, before the objects
  int32_t onSpawnCount;
};

struct ObjectDefinition {
  Hash model;
  Vector3 position;
  float yaw;  // pitch and roll are 0
};

struct PropsetDefinition {
  const char* name;
  Vector3 position;
};

// When a scene is in the world: every condition its file gives must hold. A scene that gives
// none (the built-in camp) is always there and never asks the game about the world.
struct PresenceDefinition {
  bool given;  // the file has a [present] table
  // hours = [fromHour, toHour): the game's clock in whole hours; from > to crosses midnight.
  bool byHours;
  uint8_t fromHour;                    // 0 to 23
  uint8_t toHour;                      // 1 to 24, not included
  Hash weathers[kMaxPresentWeathers];  // the game's current weather is one of them
  int32_t weatherCount;                // 0: any weather
  // Metres from the heart's spawn place, 10 to 1000; 0: anywhere. Once there, the scene stays
  // until the player is 25 m farther out, so a player on the edge never sees it flicker.
  float within;
};

struct SceneDefinition {
  char name[kMaxSceneNameBytes + 1];
  Hash requestedLayers[kMaxMapLayers];
  int32_t requestedLayerCount;
  Hash removedLayers[kMaxMapLayers];
  int32_t removedLayerCount;
  CharacterDefinition characters[kMaxCharacters];  // spawned in this order
  int32_t characterCount;
  ObjectDefinition objects[kMaxObjects];
  int32_t objectCount;
  PropsetDefinition propsets[kMaxPropsets];
  int32_t propsetCount;
  // Once every character exists: in order, the pauses among them.
  SceneAction setup[kMaxSetupSteps];
  int32_t setupCount;
  // Played in this order in every tick, one state each at most.
  RoutineDefinition routines[kMaxCharacters];
  int32_t routineCount;
  // The character whose disappearance means the scene is gone (the camp's Sadie).
  int32_t heart;
  // Whether a heart character who vanished during play is brought back, with whatever else is
  // missing, once the player is far enough from the heart's spawn point not to see it happen.
  bool rebuildWhenGone;
  PresenceDefinition present;
  // The camp the plugin carries in itself. It keeps the calls it has always made where a
  // modder's scene is treated more carefully: its timed states test the tick's one clock
  // reading, its objects are created without asking after their models, and its retried set-up
  // asks a kept handle only whether it exists.
  bool builtIn;
};
