// camp_sim --check over several files and folders: the scenes as the plugin reads them
// together, beside the built-in camp (scenes/camp.toml) and with a settings file, and the
// warnings no file alone shows. Every expected line is written by hand from the fixtures; the
// camp's controls are the README's settings table's.

#include "sim/scene_check/scenes_together.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A file to be put into a test's folder. The name is joined to the folder's path as it stands, so
// it carries its own .toml, and the text is the file's whole content.
struct File {
  std::string name;
  std::string text;
};

// A scene of one character "a" of Sadie's model at `place`, with the talker line given (line
// 8) and prompts from line 12, four lines each: prompt N's label stands at line 9 + 4N, column
// 9. `more` follows the prompts.
std::string Scene(const std::string& name, const std::string& talker,
                  const std::vector<std::pair<std::string, std::string>>& prompts,
                  const std::string& place = "[0, 0, 0]", const std::string& more = "") {
  std::string text = "name = \"" + name +
                     "\"\n"
                     "[[characters]]\n"
                     "id = \"a\"\n"
                     "model = \"cs_mrsadler\"\n"
                     "place = " +
                     place +
                     "\n"
                     "relationship = \"FISHERS\"\n"
                     "[talker]\n" +
                     talker +
                     "\n"
                     "[[conversations]]\n"
                     "id = \"c\"\n"
                     "lines = [{ target = \"GREET_MED\", variation = 1 }]\n";
  for (const auto& [label, control] : prompts) {
    text += "[[prompts]]\nlabel = \"" + label + "\"\ncontrol = \"" + control +
            "\"\nconversation = \"c\"\n";
  }
  return text + more;
}

// With this talker line the prompts show on the scene's own character "a" alone. Two scenes that
// both use it share no ped, so the same control in both gives no warning.
const std::string kOwn = "character = \"a\"";
// With this one the prompts show on any ped of the model, another scene's "a" included, which is
// how prompts of two files come to meet.
const std::string kAnyOfModel = "model = \"cs_mrsadler\"";
// Starts with the quote that closes the scene's name, so an expected line is built as "a.toml:
// scene \"fish" + kReads.
const std::string kReads = "\" reads without an error\n";

// Within one scene the two conversations play one after the other.
std::string Wins(const std::string& first, const std::string& second) {
  // The end of a warning line, from the semicolon to the line break. The prompt that stands first
  // in the file is given first.
  return "; a hold completes both in the stand-in, which plays \"" + first + "\", then \"" +
         second + "\"; which one the game answers is not known: give one of them another control\n";
}
// Two scenes play apart, so their conversations are spoken at the same time.
std::string BothAtOnce(const std::string& first, const std::string& second) {
  // The names go in reading order, not in the order of the warning's own words: the camp comes
  // before any file, so "Chat" precedes "Hi", and a.toml's "One" precedes b.toml's "Two".
  return "; a hold completes both in the stand-in, which plays \"" + first + "\" and \"" + second +
         "\" at once, over each other; which one the game answers is not known: give one of them "
         "another control\n";
}

// One run of the check over a folder: what is written to disk and the whole text that must come
// back.
struct TogetherCase {
  const char* what;
  // These are written in the order given, but the output goes by file name: the case that lists
  // b.toml before a.toml still expects a.toml first.
  std::vector<File> files;
  std::string settings;  // empty: no settings file
  // Compared as a whole, so a warning too many fails a case just as a missing one does. File names
  // stand here without their folder, which differs from run to run.
  std::string output;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TogetherCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const TogetherCase& c, std::ostream* out) { *out << c.what; }

// Must stay below kOwn, kAnyOfModel and kReads: strings at namespace scope are built in the order
// they are defined, and this table copies them while it is being built. In the last case the
// expected middle fits the median of the five places on each axis: y is 200, 200, 205, 205 and
// 2000, so 205, where the mean would be 562. The far character is then 2000 - 205 = 1795 m away,
// and object 2 is 3000 - 30 = 2970 m.
const TogetherCase kTogetherCases[] = {
    {"scenes apart: no warning",
     {{"a.toml", Scene("fish", kOwn, {{"Hi", "INPUT_CONTEXT_X"}})},
      {"b.toml", Scene("hunt", kOwn, {{"Hi", "INPUT_CONTEXT_X"}})}},
     "",
     "a.toml: scene \"fish" + kReads + "b.toml: scene \"hunt" + kReads},
    {"a scene named like the camp",
     {{"x.toml", Scene("Camp", kOwn, {{"Hi", "INPUT_CONTEXT_X"}})}},
     "",
     "x.toml: scene \"Camp" + kReads +
         "x.toml line 1, column 8: warning: the scene's name \"Camp\" is the built-in camp's; "
         "the plugin skips this file's scene\n"},
    {"two files of one scene name, in any case: the later by name is skipped",
     {{"b.toml", Scene("FISH", kOwn, {{"Hi", "INPUT_CONTEXT_X"}})},
      {"a.toml", Scene("fish", kOwn, {{"Hi", "INPUT_CONTEXT_X"}})}},
     "",
     "a.toml: scene \"fish" + kReads + "b.toml: scene \"FISH" + kReads +
         "b.toml line 1, column 8: warning: the scene's name \"FISH\" is taken by the scene of "
         "a.toml, read before it; the plugin skips this file's scene\n"},
    {"two prompts of one scene on one control",
     {{"a.toml", Scene("fish", kOwn,
                       {{"One", "INPUT_CONTEXT_X"},
                        {"Two", "INPUT_CONTEXT_B"},
                        {"Three", "INPUT_CONTEXT_X"}})}},
     "",
     "a.toml: scene \"fish" + kReads +
         "a.toml line 21, column 9: warning: prompts \"One\" and \"Three\" both take "
         "INPUT_CONTEXT_X, and both show on character \"a\" of a.toml (a cs_mrsadler)" +
         Wins("One", "Three")},
    {"across scenes: every ped of a model, and a character of that model",
     {{"a.toml", Scene("fish", kAnyOfModel, {{"One", "INPUT_CONTEXT_X"}})},
      {"b.toml", Scene("hunt", kOwn, {{"Two", "INPUT_CONTEXT_X"}})},
      {"c.toml", Scene("rest", kOwn, {{"Three", "INPUT_CONTEXT_X"}})}},
     "",
     "a.toml: scene \"fish" + kReads + "b.toml: scene \"hunt" + kReads + "c.toml: scene \"rest" +
         kReads +
         "b.toml line 13, column 9: warning: prompt \"Two\" takes INPUT_CONTEXT_X, as prompt "
         "\"One\" of a.toml does, and both show on character \"a\" of b.toml (a cs_mrsadler)" +
         BothAtOnce("One", "Two") +
         "c.toml line 13, column 9: warning: prompt \"Three\" takes INPUT_CONTEXT_X, as prompt "
         "\"One\" of a.toml does, and both show on character \"a\" of c.toml (a cs_mrsadler)" +
         BothAtOnce("One", "Three")},
    {"against the camp's prompt on its default control",
     {{"a.toml", Scene("fish", kOwn, {{"Hi", "INPUT_CONTEXT_A"}})}},
     "",
     "a.toml: scene \"fish" + kReads +
         "a.toml line 13, column 9: warning: prompt \"Hi\" takes INPUT_CONTEXT_A, as the built-in "
         "camp's prompt \"Chat\" does (its default; [Prompts] Chat moves it), and both show on "
         "character \"a\" of a.toml (a cs_mrsadler)" +
         BothAtOnce("Chat", "Hi")},
    {"a settings file moves a camp prompt onto the scene's control, and off another",
     {{"a.toml",
       Scene("fish", kAnyOfModel, {{"Hi", "INPUT_CONTEXT_B"}, {"Yo", "INPUT_CONTEXT_Y"}})}},
     "[Prompts]\nLongTime = INPUT_CONTEXT_B\nLongTimeLabel = Old days\n",
     "a.toml: scene \"fish" + kReads +
         "a.toml line 13, column 9: warning: prompt \"Hi\" takes INPUT_CONTEXT_B, as the built-in "
         "camp's prompt \"Old days\" does (given it by [Prompts] LongTime in moved.ini), and both "
         "show on every ped of model cs_mrsadler" +
         BothAtOnce("Old days", "Hi")},
    {"the camp turned off shows no prompt",
     {{"a.toml", Scene("fish", kOwn, {{"Hi", "INPUT_CONTEXT_A"}})}},
     "[Camp]\nEnabled = false\n",
     "a.toml: scene \"fish" + kReads},
    {"a scene turned off takes no name and shows no prompt",
     {{"a.toml", Scene("fish", kOwn, {{"Hi", "INPUT_CONTEXT_A"}})},
      {"b.toml", Scene("FISH", kAnyOfModel, {{"Hi", "INPUT_CONTEXT_B"}})}},
     "[Scenes]\nOff = fish\n",
     "a.toml: scene \"fish" + kReads + "b.toml: scene \"FISH" + kReads +
         "scene \"fish\" of a.toml is turned off by [Scenes] Off\n"
         "scene \"FISH\" of b.toml is turned off by [Scenes] Off\n"},
    {"a far character and a far object",
     {{"a.toml",
       Scene("fish", kOwn, {}, "[100, 200, 30]",
             "[[characters]]\nid = \"b\"\nmodel = \"cs_mrsadler\"\nplace = [110, 200, 30]\n"
             "relationship = \"FISHERS\"\n"
             "[[characters]]\nid = \"far\"\nmodel = \"cs_mrsadler\"\nplace = [100, 2000, 30]\n"
             "relationship = \"FISHERS\"\n"
             "[[objects]]\nmodel = 0x4D49B02E\nplace = [105, 205, 30]\n"
             "[[objects]]\nmodel = 0x4D49B02E\nplace = [105, 205, 3000]\n")}},
     "",
     "a.toml line 18, column 6: warning: character \"far\" is placed 1795 m from the middle of "
     "its scene (105.000, 205.000, 30.000), more than 300 m: a mistyped coordinate?\n"
     "a.toml: warning: object 2 is placed 2970 m from the middle of its scene (105.000, "
     "205.000, 30.000), more than 300 m: a mistyped coordinate?\n"
     "a.toml: scene \"fish\" reads without an error, with 2 warning(s)\n"},
};

// The cases run as Cases/ScenesTogetherTest, apart from the plain TEST()s named
// ScenesTogetherTest. That prefix keeps two fixture classes out of one suite, which GoogleTest
// does not allow.
class ScenesTogetherTest : public ::testing::TestWithParam<TogetherCase> {};

// In a folder of this process's own, as ctest runs the cases side by side.
std::string FixtureFolder(const std::string& name) {
  const std::string folder =
      ::testing::TempDir() + "scenes_together_" + std::to_string(getpid()) + "/" + name;
  // Cases run in one process share the folder "case", so a file left by the case before would be
  // read as one more scene.
  std::filesystem::remove_all(folder);
  // Makes the scenes folder on the way to its subfolder, so callers can write into either at once.
  std::filesystem::create_directories(folder + "/scenes/sub");
  return folder;
}

// The scene in the subfolder is named like the camp and uses the camp's control, so if it were
// read, its lines would show up in the output of any case.
TEST_P(ScenesTogetherTest, WarnsOfWhatTheScenesDoToOneAnother) {
  const std::string folder = FixtureFolder("case");
  // Each stream is a temporary, closed at the end of its statement, so the file is complete on
  // disk before the check reads it.
  for (const File& file : GetParam().files)
    std::ofstream(folder + "/scenes/" + file.name, std::ios::binary) << file.text;
  // A subfolder is not read, as the plugin reads none.
  std::ofstream(folder + "/scenes/sub/z.toml") << Scene("Camp", kOwn, {{"Hi", "INPUT_CONTEXT_A"}});
  // Stays empty for a case without settings, and an empty path means that there is no settings
  // file.
  std::string settings;
  if (!GetParam().settings.empty()) {
    // The file's name is part of an expected warning ("in moved.ini"), so the two must change
    // together.
    settings = folder + "/moved.ini";
    std::ofstream(settings, std::ios::binary) << GetParam().settings;
  }
  std::ostringstream out;
  const int status = campsim::CheckScenes({folder + "/scenes"}, settings, CAMP_GAME_NAMES_DIR, out);
  // Warnings leave the status at 0. An error in a scene gives 1, and a settings file that cannot
  // be read gives 2, as the tests below show.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out.str(), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScenesTogetherTest, ::testing::ValuesIn(kTogetherCases));

// The plugin plays eight scenes with the camp, counted on or off: of nine files, the first seven
// by name that play are read, one with an error takes no room, and the last is not read.
TEST(ScenesTogetherTest, MoreScenesThanThePluginPlaysAreNamed) {
  const std::string folder = FixtureFolder("many");
  std::vector<std::string> files;
  // Eight sound scenes, a to h. With the camp counted as one there is room for seven, so a to g
  // play and h is the one too many.
  for (char c = 'a'; c <= 'h'; ++c) {
    const std::string name = std::string(1, c);
    std::ofstream(folder + "/scenes/" + name + ".toml")
        << Scene(name, kOwn, {{"Hi", "INPUT_CONTEXT_X"}});
  }
  // Falls between b and c by name, before the room runs out. If a file with an error took a place,
  // g.toml would be turned away as well, which the check on g.toml would show.
  std::ofstream(folder + "/scenes/b0.toml") << "name = \"broken\"\n[[characters]]\nid = \"a\"\n";
  std::ostringstream out;
  const int status = campsim::CheckScenes({folder + "/scenes"}, "", CAMP_GAME_NAMES_DIR, out);
  EXPECT_EQ(status, 1) << "the broken file is an error";
  const std::string text = out.str();
  EXPECT_EQ(text.find("g.toml: warning: not read"), std::string::npos) << text;
  EXPECT_NE(text.find("h.toml: warning: not read: 8 scenes already play (the built-in camp "
                      "counts as one, on or off), the most the plugin plays\n"),
            std::string::npos)
      << text;
  // The first and the last find agree when the text occurs once. They would agree on npos too, so
  // this needs the check above, which shows that the text is there.
  EXPECT_EQ(text.find("warning: not read"), text.rfind("warning: not read")) << "only h.toml";
}

// What --scene tells at its end, from the same reading.
TEST(ScenesTogetherTest, TellsWhichScenesPlayedAndWhichWereSkipped) {
  const std::string folder = FixtureFolder("told");
  const std::vector<File> files = {
      {"a.toml", Scene("fish", kOwn, {})},
      {"b.toml", Scene("FISH", kOwn, {})},
      {"c.toml", Scene("rest", kOwn, {})},
      {"d.toml", "name = \"broken\"\n"},
  };
  std::vector<std::string> paths;
  for (const File& file : files) {
    std::ofstream(folder + "/" + file.name) << file.text;
    paths.push_back(folder + "/" + file.name);
  }
  // The steps go in this order: the settings are read first, as they say which scenes are off,
  // then the scenes by those settings, and the summary comes from what that reading left in
  // `read`.
  Settings settings{};
  std::ostringstream said;
  // The settings are given as text, not as a file. "camp" in lower case turns off the built-in
  // Camp, and "rest" turns off the sound scene of c.toml.
  ASSERT_TRUE(campsim::ReadSettingsAsPlugin("", "[Scenes]\nOff = rest, camp\n", &settings, said));
  campsim::GameNameLists lists;
  campsim::ScenesAsRead read;
  campsim::ReadScenesAsPlugin(paths, settings, lists, &read, said);
  // A stream apart from `said`, so that the messages of the reading do not mix with the summary
  // compared below.
  std::ostringstream told;
  EXPECT_TRUE(campsim::TellScenesPlayed(read, "> ", told));
  EXPECT_EQ(told.str(),
            "> scenes played: fish (a.toml)\n"
            "> not played: the built-in camp, turned off by the settings\n"
            "> not played: b.toml, skipped: its scene's name is taken by a scene read before it\n"
            "> not played: c.toml, turned off by [Scenes] Off\n"
            "> not played: d.toml, skipped for its errors, told above\n");
}

// The folder given holds scenes, yet the one line about the settings is the whole output: the
// check stops before it tells anything of them.
TEST(ScenesTogetherTest, ASettingsFileThatCannotBeReadIsAUsageError) {
  std::ostringstream out;
  const std::string missing = ::testing::TempDir() + "no_such_settings.ini";
  EXPECT_EQ(campsim::CheckScenes({CAMP_SCENES_DIR "/examples"}, missing, CAMP_GAME_NAMES_DIR, out),
            2);
  EXPECT_EQ(out.str(), missing + ": cannot read the settings file (named by --settings)\n");
}

}  // namespace
