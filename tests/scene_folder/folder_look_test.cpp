// The look at the scenes folder, on this system's files: a file is taken once it has changed
// and then stayed the same across two looks, and a removal once the file is gone from two looks
// in a row; a look comes at most once a second of the clock.

#include "runtime/folder_look.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings_support.h"

namespace {

// What happens to the folder before a look: a file written (its name and its text), a file
// removed (text nullptr), or nothing (name nullptr).
struct Step {
  const char* name;
  const char* text;
  const char* taken;  // what the look then takes: "+a.toml" added, "~" changed, "-" removed
};

struct LookCase {
  const char* what;
  std::vector<const char*> atStart;  // files there when the script started, each "x"
  std::vector<Step> steps;
};

const LookCase kCases[] = {
    {"a new file is taken at the look after the one that first saw it",
     {},
     {{"a.toml", "one", ""}, {nullptr, nullptr, "+a.toml"}, {nullptr, nullptr, ""}}},
    {"a save still growing is taken only once it stays the same",
     {},
     {{"a.toml", "o", ""},
      {"a.toml", "on", ""},
      {"a.toml", "one", ""},
      {nullptr, nullptr, "+a.toml"}}},
    {"a file of the start saved again is a change",
     {"a.toml"},
     {{"a.toml", "longer", ""}, {nullptr, nullptr, "~a.toml"}, {nullptr, nullptr, ""}}},
    {"a file of the start left alone is never taken",
     {"a.toml", "b.toml"},
     {{nullptr, nullptr, ""}, {nullptr, nullptr, ""}, {nullptr, nullptr, ""}}},
    {"a removal is taken once the file is gone from two looks",
     {"a.toml", "b.toml"},
     {{"a.toml", nullptr, ""}, {nullptr, nullptr, "-a.toml"}, {nullptr, nullptr, ""}}},
    {"an editor that removes and writes the file again between two looks saves it",
     {"a.toml"},
     {{"a.toml", nullptr, ""}, {"a.toml", "written again", ""}, {nullptr, nullptr, "~a.toml"}}},
    {"other endings are not followed",
     {},
     {{"notes.txt", "one", ""}, {nullptr, nullptr, ""}, {nullptr, nullptr, ""}}},
};

std::string Taken(const FolderChanges& changes) {
  std::string taken;
  for (size_t i = 0; i < changes.count; ++i) {
    const FolderChangeEntry& entry = changes.entries[i];
    taken += entry.change == FolderChange::kAdded     ? "+"
             : entry.change == FolderChange::kChanged ? "~"
                                                      : "-";
    taken += entry.file.name;
  }
  return taken;
}

TEST(FolderLook, TakesAFileOnceItHasSettled) {
  for (const LookCase& c : kCases) {
    SCOPED_TRACE(c.what);
    settings_test::ScratchFolder scratch;
    const std::string folder = scratch.Join("Mes Jeux/scènes");
    std::filesystem::create_directories(folder);
    for (const char* name : c.atStart) settings_test::WriteFile(folder + "/" + name, "x");
    static FolderListing atStart;
    ListFilesInFolder(folder.c_str(), ".toml", atStart);
    static FolderLook look;
    static FolderChanges changes;
    uint32_t now = 5000;
    StartFolderLook(look, atStart, now);
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      if (step.name != nullptr && step.text != nullptr) {
        settings_test::WriteFile(folder + "/" + step.name, step.text);
      } else if (step.name != nullptr) {
        std::filesystem::remove(folder + "/" + step.name);
      }
      now += kFolderLookIntervalMs;
      ASSERT_TRUE(FolderLookDue(look, now));
      LookAtFolder(look, folder.c_str(), ".toml", now, changes);
      EXPECT_EQ(Taken(changes), step.taken) << "look " << i + 1;
    }
  }
}

TEST(FolderLook, LooksAtMostOnceASecondAndNotAtAllWhenStopped) {
  static FolderListing none;
  none.status = FolderListStatus::kMissing;
  static FolderLook look;
  StartFolderLook(look, none, 0xFFFFFF00u);
  // Across the clock's wrap too.
  EXPECT_FALSE(FolderLookDue(look, 0xFFFFFF00u + kFolderLookIntervalMs - 1));
  EXPECT_TRUE(FolderLookDue(look, 0xFFFFFF00u + kFolderLookIntervalMs));
  StopFolderLook(look);
  EXPECT_FALSE(FolderLookDue(look, 0xFFFFFF00u + 10 * kFolderLookIntervalMs));
}

}  // namespace
