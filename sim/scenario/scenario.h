#pragma once

// A scenario: the world settings of one run and the player's actions at fixed game times.
// Game time is measured from the first frame of the run, in milliseconds.

#include <cstdint>
#include <string>
#include <vector>

namespace campsim {

enum class ActionKind {
  Target,  // the player targets a ped (by role) or nothing
  Hold,    // the player holds a prompt's control until its hold completes
  Kill,    // the player kills whatever is targeted
  Remove,  // a ped (by role) leaves the world
};

// Who an action names. Stranger and OtherSadie are extra peds the scenario brings in on
// first use: a ped of another model, and a second ped of Sadie's model.
enum class Role { Nothing, Sadie, Dog, Horse, Wolf, Stranger, OtherSadie };

struct Action {
  uint64_t atMs = 0;
  ActionKind kind = ActionKind::Target;
  Role role = Role::Nothing;
  std::string label;  // Hold: the prompt's label
  int line = 0;       // where it stands in the file, for messages
};

struct WorldSettings {
  uint32_t frameMs = 33;
  uint64_t clockStartMs = 1000000;
  int speechFrames = 40;
  int modelLoadFrames = 0;
  int outfitLoadFrames = 0;
  int propsetLoadFrames = 0;
  float walkSpeed = 1.4f;  // metres per second
};

struct Scenario {
  std::string fileName;
  WorldSettings settings;
  std::vector<Action> actions;  // in time order
  uint64_t endMs = 0;
};

// The role words of the file format, and what a role is called in the camp's events.
const char* RoleWord(Role role);

}  // namespace campsim
