/*
 * Helpers for tests that hand the camp from one plugin load to the next. Some read camp records
 * out of the process environment, change single fields and recompute the checksum, so that a test
 * can plant a damaged record or a well-formed one with wrong contents. Others count what stands in
 * the simulated world and judge whether it is exactly one camp. The fixture methods advance the
 * simulation until the camp is up, then on for the steps that follow set-up.
 */
#include "life_fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "camp_state.h"

namespace life_test {

namespace {

// The five objects of the camp, by model, as the set-up's table in the game's data gives them.
constexpr uint32_t kObjectModels[] = {0x4D49B02E, 0xCD805356, 0x4F93FEB8, 0x00B19AC5};

bool IsCampObject(uint32_t model) {
  for (uint32_t m : kObjectModels) {
    if (m == model) return true;
  }
  return false;
}

}  // namespace

std::map<std::string, std::string> CampRecords() {
  constexpr char kPrefix[] = "CAMPSCENE_CAMP_RECORD_";
  std::map<std::string, std::string> records;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string variable = *entry;
    // rfind from position 0 can match only at the start, so this is a prefix test.
    if (variable.rfind(kPrefix, 0) != 0) continue;
    const size_t equals = variable.find('=');
    records[variable.substr(0, equals)] = variable.substr(equals + 1);
  }
  return records;
}

namespace {
// "CAMPREC", then each field as a space and 8 hex digits.
constexpr size_t FieldDigits(size_t field) { return 7 + 9 * field + 1; }
}  // namespace

void Reseal(std::string& record) {
  uint32_t hash = 0x811C9DC5u;
  // The last nine characters, a space and the eight checksum digits, stay out of the FNV-1a hash.
  // A record of nine fields has 7 + 9 * 9 = 88 characters, of which the first 79 are hashed.
  for (size_t i = 0; i + 9 < record.size(); ++i) {
    hash ^= static_cast<unsigned char>(record[i]);
    hash *= 0x01000193u;
  }
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", hash);
  record.replace(record.size() - 8, 8, digits);
}

// Field 0 is the version. Field 3, the first word after the header, starts at 7 + 9 * 3 + 1 = 35.
std::string RecordField(const std::string& record, size_t field) {
  return record.substr(FieldDigits(field), 8);
}

// The length stays the same but the old checksum remains, so call Reseal afterwards unless a
// mismatch is wanted.
void SetRecordField(std::string& record, size_t field, uint32_t value) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", value);
  record.replace(FieldDigits(field), 8, digits);
}

CampCount CountCamp(const sim::World& world) {
  CampCount count;
  count.sadies = world.PedsOfModel(plugin_log::kSadieModel).size();
  count.dogs = world.PedsOfModel(plugin_log::kDogModel).size();
  count.horses = world.PedsOfModel(0xDDAE9AEA).size();
  count.wolves = world.PedsOfModel(plugin_log::kWolfModel).size();
  for (uint32_t object : world.ObjectsCreated()) {
    const sim::EntityState* e = world.Find(object);
    // The list holds handles of objects created, so each is looked up again and counted only while
    // it exists.
    if (e != nullptr && e->exists && IsCampObject(e->model)) ++count.objects;
  }
  for (const sim::PropsetRecord& p : world.PropsetsCreated()) {
    if (p.removed) continue;
    if (p.name == "pg_ambient_camp_add_central_firebasin01") ++count.firePropsets;
    if (p.name == "pg_ambient_camp_add_hangmix") ++count.hangPropsets;
  }
  count.validPrompts = world.ValidPromptCount();
  return count;
}

std::string Describe(const CampCount& c) {
  std::ostringstream out;
  out << c.sadies << " Sadie, " << c.dogs << " dogs, " << c.horses << " horses, " << c.wolves
      << " wolves, " << c.objects << " objects, " << c.firePropsets << " fire basins, "
      << c.hangPropsets << " hang mixes, " << c.validPrompts << " prompts";
  return out.str();
}

// Prompts are counted and described but do not decide the result.
bool IsOneCamp(const CampCount& c) {
  return c.sadies == 1 && c.dogs == 1 && c.horses == 1 && c.wolves == 1 && c.objects == 5 &&
         c.firePropsets == 1 && c.hangPropsets == 1;
}

}  // namespace life_test

void LifeTest::BuildCampAndTargetSadie() {
  RunUntilCampStands();
  // The set-up's tick goes on with the prop sets and the routines before it reads the target.
  RunFor(5000);
  TargetSadie();
}

void LifeTest::RunUntilCampStandsAgain() {
  ASSERT_TRUE(RunUntil(
      [this] {
        // The flag alone is not enough: Sadie's handle must also name a ped that exists.
        return Camp().setupDone != 0 && World().Find(CampCharacter(camp::kSadie)) != nullptr &&
               World().Find(CampCharacter(camp::kSadie))->exists;
      },
      60000 / 33))
      << "the camp did not come back within a minute";
  // As at the first set-up, the prop sets and the routines follow in that tick.
  RunFor(5000);
}

size_t LifeTest::LogLinesWith(const std::string& text) const {
  size_t count = 0;
  for (const std::string& line : Log()) count += line.find(text) != std::string::npos ? 1 : 0;
  return count;
}

void LifeTest::PutPlayerMetresFromCamp(float metres) {
  sim::Vec3 at = life_test::kCampHeart;
  at.x += metres;
  World().Get(World().PlayerPed()).pos = at;
}
