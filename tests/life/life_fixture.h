#pragma once

// The plugin through the game's life events in the stand-in, with its log: what stands of the
// camp in the world afterwards, counted from the world's own records.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "plugin_log_fixture.h"

namespace life_test {

// The camp as the world holds it now: existing peds of each model, objects and prop sets the
// plugin made that still stand, prompts registered.
struct CampCount {
  size_t sadies = 0, dogs = 0, horses = 0, wolves = 0;
  size_t objects = 0;
  size_t firePropsets = 0, hangPropsets = 0;
  size_t validPrompts = 0;
};

CampCount CountCamp(const sim::World& world);
std::string Describe(const CampCount& count);

// One of each character, the five objects and each prop set once.
bool IsOneCamp(const CampCount& count);

// The camp records every copy of the plugin left in the process's environment: each variable
// whose name begins with the records' prefix, by name, with its text.
std::map<std::string, std::string> CampRecords();

// The checksum a record ends with: FNV-1a over all that precedes it (written here apart from
// the plugin's code), as 8 hex digits; Reseal writes it over a record's last 8 characters.
void Reseal(std::string& record);

// A record's field as 8 hex digits: 0 the version, 1 the process, 2 the copy, 3 on the words.
std::string RecordField(const std::string& record, size_t field);
void SetRecordField(std::string& record, size_t field, uint32_t value);

// Sadie's spawn point, the heart of the camp, as the game's coordinates put it.
constexpr sim::Vec3 kCampHeart = {-559.336f, 2708.969f, 320.090f};

}  // namespace life_test

class LifeTest : public PluginLogTest {
 protected:
  // The camp stands and Sadie's seven prompts are registered.
  void BuildCampAndTargetSadie();
  // Runs until the set-up has succeeded again and Sadie exists, then five seconds more; fails
  // the test when the camp does not come back within a minute.
  void RunUntilCampStandsAgain();
  // Log lines that contain text.
  size_t LogLinesWith(const std::string& text) const;
  // The player's ped placed this far east of the camp's heart.
  void PutPlayerMetresFromCamp(float metres);
};
