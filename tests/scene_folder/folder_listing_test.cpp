// Listing the scenes folder on this system, with real files in a folder whose name holds spaces
// and letters outside ASCII: only plain files of the wanted ending, in name order whatever order
// the system gives them in, the first kMaxFolderEntries kept and the rest counted, and a missing
// folder told from one that cannot be listed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/platform_files.h"
#include "settings_support.h"

namespace {

using settings_test::WriteFile;
using Names = std::vector<std::string>;

class FolderListingTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(folder_); }

  Names List(const char* suffix = ".toml") {
    ListFilesInFolder(folder_.c_str(), suffix, listing_);
    Names names;
    for (size_t i = 0; i < listing_.count; ++i) names.push_back(listing_.entries[i].name);
    return names;
  }

  settings_test::ScratchFolder scratch_;
  std::string folder_ = scratch_.Join("Mes Jeux/Campé Scène/scenes");
  FolderListing listing_{};
};

TEST_F(FolderListingTest, KeepsOnlyPlainFilesOfTheEndingInNameOrder) {
  // Written out of order; the order wanted is by name, letters in any case.
  for (const char* name : {"zebra.toml", "Banjo.TOML", "apple.toml", "Ärger.toml", "camp.Toml",
                           "notes.txt", "scene.toml.bak", ".toml", "toml"})
    WriteFile(folder_ + "/" + name, "name = \"x\"\n");
  std::filesystem::create_directories(folder_ + "/examples");
  std::filesystem::create_directories(folder_ + "/folder.toml");
  WriteFile(folder_ + "/examples/inner.toml", "");
  std::filesystem::create_symlink(folder_ + "/apple.toml", folder_ + "/linked.toml");
  std::filesystem::create_symlink(folder_ + "/examples", folder_ + "/linked_folder.toml");
  mkfifo((folder_ + "/pipe.toml").c_str(), 0600);

  EXPECT_EQ(List(), (Names{"apple.toml", "Banjo.TOML", "camp.Toml", "linked.toml", "zebra.toml",
                           "Ärger.toml"}));
  EXPECT_EQ(listing_.status, FolderListStatus::kListed);
  EXPECT_EQ(listing_.notListed, 0u);
}

TEST_F(FolderListingTest, NamesThatDifferOnlyInCaseKeepOneOrder) {
  for (const char* name : {"b.toml", "B.toml", "a.toml", "A.toml"})
    WriteFile(folder_ + "/" + name, "");
  EXPECT_EQ(List(), (Names{"A.toml", "a.toml", "B.toml", "b.toml"}));
}

// More files than a listing holds: the first by name are kept, whatever order they were made in,
// and the rest are counted.
TEST_F(FolderListingTest, KeepsTheFirstByNameAndCountsTheRest) {
  const size_t extra = 5;
  for (size_t i = kMaxFolderEntries + extra; i-- > 0;) {
    char name[32];
    std::snprintf(name, sizeof name, "scene_%03zu.toml", i);
    WriteFile(folder_ + "/" + name, "");
  }
  const Names names = List();
  ASSERT_EQ(names.size(), kMaxFolderEntries);
  EXPECT_EQ(names.front(), "scene_000.toml");
  EXPECT_EQ(names.back(), "scene_063.toml");
  EXPECT_EQ(listing_.notListed, extra);
}

// A look at the folder tells a save from no change by these two alone, with no file opened.
TEST_F(FolderListingTest, GivesEachFileItsSizeAndWriteTime) {
  struct Written {
    const char* name;
    size_t size;
    timespec written;
  };
  const Written files[] = {{"a.toml", 0, {1700000000, 0}},
                           {"b.toml", 10, {1700000000, 1}},
                           {"c.toml", 70000, {1800000123, 999999999}}};
  for (const Written& file : files) {
    const std::string path = folder_ + "/" + file.name;
    WriteFile(path, std::string(file.size, 'x'));
    const timespec times[2] = {file.written, file.written};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
  }
  ASSERT_EQ(List(), (Names{"a.toml", "b.toml", "c.toml"}));
  for (size_t i = 0; i < std::size(files); ++i) {
    EXPECT_EQ(listing_.entries[i].size, files[i].size) << files[i].name;
    EXPECT_EQ(listing_.entries[i].writeTime,
              static_cast<uint64_t>(files[i].written.tv_sec) * 1000000000u +
                  static_cast<uint64_t>(files[i].written.tv_nsec))
        << files[i].name;
  }
}

// A folder whose entries take the system several rounds to hand over: every file is seen.
TEST_F(FolderListingTest, ReadsAFolderOfManyLongNamesWhole) {
  const size_t files = 300;
  for (size_t i = files; i-- > 0;) {
    char number[16];
    std::snprintf(number, sizeof number, "%03zu", i);
    WriteFile(folder_ + "/" + number + std::string(200, 'n') + ".toml", "");
  }
  const Names names = List();
  ASSERT_EQ(names.size(), kMaxFolderEntries);
  EXPECT_EQ(names.front().substr(0, 3), "000");
  EXPECT_EQ(names.back().substr(0, 3), "063");
  EXPECT_EQ(listing_.notListed, files - kMaxFolderEntries);
}

TEST_F(FolderListingTest, TakesNoFolderOrAFileInItsPlaceAsMissing) {
  folder_ = scratch_.Join("no such folder/scenes");
  EXPECT_TRUE(List().empty());
  EXPECT_EQ(listing_.status, FolderListStatus::kMissing);

  // A file where the folder should be is no folder of scenes either.
  WriteFile(scratch_.Join("a file"), "");
  folder_ = scratch_.Join("a file");
  EXPECT_TRUE(List().empty());
  EXPECT_EQ(listing_.status, FolderListStatus::kMissing);
}

TEST_F(FolderListingTest, SaysWhyAFolderCannotBeListed) {
  folder_ = scratch_.Join("locked");
  std::filesystem::create_directories(folder_);
  WriteFile(folder_ + "/a.toml", "");
  chmod(folder_.c_str(), 0);
  const bool root = geteuid() == 0;  // root lists a folder whatever its permissions
  const Names names = List();
  chmod(folder_.c_str(), 0700);
  if (root) GTEST_SKIP() << "root reads every folder";
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(listing_.status, FolderListStatus::kUnreadable);
  EXPECT_EQ(listing_.error, static_cast<uint32_t>(EACCES));
}

TEST(PathInFolder, JoinsWithOneSeparatorWithinItsCapacity) {
  char out[16];
  EXPECT_TRUE(PathInFolder("/a/b", "c.toml", out, sizeof out));
  EXPECT_STREQ(out, "/a/b/c.toml");
  EXPECT_TRUE(PathInFolder("/a/bc", "c.toml", out, 13));  // exactly fits with its zero
  EXPECT_STREQ(out, "/a/bc/c.toml");
  EXPECT_FALSE(PathInFolder("/a/bcd", "c.toml", out, 13));
  EXPECT_STREQ(out, "");
}

}  // namespace
