#pragma once

// A scenario: the world settings of one run and the player's actions at fixed game times.
// Game time is measured from the first frame of the run, in milliseconds.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/scenario/cast.h"

namespace campsim {

enum class ActionKind {
  Target,        // the player targets a ped (by role) or nothing
  Hold,          // the player holds a prompt's control until its hold completes
  HoldControl,   // the player holds a control, by name, for a time
  Kill,          // the player kills whatever is targeted
  Remove,        // a ped (by role) leaves the world
  KillPlayer,    // the player dies, and respawns some seconds later
  LoadSave,      // the player loads a save
  ReloadPlugin,  // the host's developer key: the plugin is unloaded and loaded again
  Clock,         // the game's clock jumps to a time of day (the player sleeps, a save loads)
  Weather,       // the weather turns to a type at once
  Move,          // the player is at a place at once (a teleport, a fast travel)
  Ride,          // the player rides towards a place at the riding speed
};

// Who an action names, by a role word: a character of the cast by its id ("sadie"), "nothing",
// or an extra ped the scenario brings in on first use: "stranger" (a ped of a model no scene
// uses) or "other-ID" (a second ped of that character's model).
constexpr const char* kNobody = "nothing";
constexpr const char* kStrangerRole = "stranger";
constexpr const char* kOtherPrefix = "other-";

struct Action {
  uint64_t atMs = 0;
  ActionKind kind = ActionKind::Target;
  std::string role = kNobody;
  std::string label;   // Hold: the prompt's label; HoldControl: the control's name
  uint32_t forMs = 0;  // HoldControl: how long
  int hour = 0;        // Clock: the time of day it jumps to
  int minute = 0;
  uint32_t weather = 0;  // Weather: the type's hash; label: its name as the narration says it
  sim::Vec3 place;       // Move, Ride: where to
  int line = 0;          // where it stands in the file, for messages
};

struct WorldSettings {
  uint32_t frameMs = 33;
  uint64_t clockStartMs = 1000000;
  int speechFrames = 40;
  int modelLoadFrames = 0;
  int outfitLoadFrames = 0;
  int propsetLoadFrames = 0;
  float walkSpeed = 1.4f;        // metres per second
  uint64_t loadingFrames = 300;  // the loading screen of a save load
  uint32_t respawnMs = 10000;    // from the player's death to the respawn
  int clockHour = 12;            // the game's time of day in the first frame
  int clockMinute = 0;
  bool clockRuns = false;  // the clock runs at the game's pace: a day in 48 minutes
  int32_t language = 0;    // the game's language, as GetCurrentLanguage numbers it
  float rideSpeed = 8.0f;  // metres per second of a ride
};

struct Scenario {
  std::string fileName;
  Cast cast;  // who plays: the scenes' characters and prompt labels
  WorldSettings settings;
  std::vector<Action> actions;  // in time order
  uint64_t endMs = 0;
  // The plugin's settings file, as the file names it, relative to the scenario's folder; empty:
  // none. The run copies it into the game folder beside the plugin.
  std::string settingsFile;
  int settingsLine = 0;  // where the file named it
};

}  // namespace campsim
