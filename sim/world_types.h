#pragma once

// The game objects the stand-in world keeps. Plain records: tests read them directly.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sim {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

enum class Movement { None, MoveTo, Wander };

struct EntityState {
  uint32_t handle = 0;
  bool isPed = false;
  uint32_t model = 0;
  Vec3 pos;
  float heading = 0;
  Vec3 rotation;  // pitch, roll, yaw as last set by SetEntityRotation
  int rotationOrder = 0;
  bool exists = true;
  bool dead = false;
  bool dying = false;
  bool blocked = false;   // a test holds it back: its walk never moves it
  int groundedCount = 0;  // PlaceEntityOnGroundProperly calls
  std::map<int, int> configFlags;
  std::string promptName;
  uint32_t relationshipGroup = 0;
  uint32_t scenario = 0;
  std::string scenarioName;  // by GetHashKey, when the name was hashed through the world
  uint32_t outfit = 0;       // last outfit applied
  Movement movement = Movement::None;
  Vec3 moveTarget;
  float moveSpeed = 0;  // metres per second of a MoveTo; 0: the world's walking pace
  Vec3 wanderCentre;
  float wanderRadius = 0;
  uint32_t wanderSeed = 0;
  uint64_t createdFrame = 0;
  bool missionEntity = false;  // SetEntityAsMissionEntity seen
  bool deleted = false;        // gone through DeletePed or DeleteObject (exists is false too)
};

struct PromptState {
  uint32_t handle = 0;
  bool valid = true;  // false: invalidated by a test, deleted, or failed registration
  bool deleted = false;
  bool registered = false;  // PromptRegisterEnd seen
  int32_t group = 0;
  int32_t groupTab = 0;
  std::string text;
  uint32_t control = 0;
  int32_t holdMs = 0;
  bool enabled = false;
  bool visible = false;
  bool holdCompleted = false;  // set by a test; consumed by the first read
};

struct OutfitRequest {
  int32_t id = 0;
  uint32_t model = 0;
  uint32_t outfit = 0;
  int polls = 0;
  bool applied = false;
  bool released = false;
};

struct PropsetRecord {
  uint32_t handle = 0;
  uint32_t hash = 0;
  std::string name;
  Vec3 pos;
  uint64_t frame = 0;
  bool removed = false;  // gone with the world a save rebuilt, or deleted
};

struct SpokenLine {
  uint64_t frame = 0;
  uint32_t speaker = 0;
  std::string lineName;
  int32_t variation = 0;
  uint32_t paramsHash = 0;
  std::array<uint8_t, 64> raw{};
  bool heard = true;  // false: the speaker was dead or gone
};

// A text drawn on screen for one frame, with the scale and colour last set before it.
struct DrawnText {
  uint64_t frame = 0;
  std::string text;
  float x = 0, y = 0;
  float scaleX = 0, scaleY = 0;
  std::array<int32_t, 4> colour{};  // red, green, blue, alpha
};

}  // namespace sim
