// The settings' controls against the game's list of controls (data/game-names/controls.tsv),
// which is incomplete: a control the list lacks is still used, and the message names the known
// control nearest to it. The list the plugin carries is made from that file at build time.

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "settings/settings_keys.h"
#include "settings_support.h"
#include "text/game_names.h"

namespace {

const std::vector<std::string>& FileControls() {
  static const std::vector<std::string> controls =
      settings_test::GameNames(CAMP_SOURCE_DIR "/data/game-names/controls.tsv");
  return controls;
}

// Each name of the file is found, spelt as the file spells it, in any case; nothing else is.
TEST(KnownControls, ThePluginsListIsTheFilesListWhole) {
  ASSERT_EQ(kKnownControls.count, FileControls().size());
  for (const std::string& control : FileControls()) {
    const char* found = FindName(kKnownControls, control.data(), control.size());
    ASSERT_NE(found, nullptr) << control;
    EXPECT_EQ(std::string(found), control);
    std::string lower = control;
    for (char& c : lower) c = LowerAsciiByte(c);
    EXPECT_EQ(FindName(kKnownControls, lower.data(), lower.size()), found) << lower;
  }
  const std::set<std::string> inFile(FileControls().begin(), FileControls().end());
  for (size_t i = 0; i < kKnownControls.count; ++i)
    EXPECT_EQ(inFile.count(kKnownControls.names[i]), 1u) << kKnownControls.names[i];
  for (const char* absent : {"INPUT_", "INPUT_JUMPS", "INPUT_CONTEXT_XX", "INPUT_0"})
    EXPECT_EQ(FindName(kKnownControls, absent, std::strlen(absent)), nullptr) << absent;
}

// Otherwise every player without a settings file would read a warning about the plugin itself.
TEST(KnownControls, EveryDefaultControlIsInTheGamesList) {
  const std::set<std::string> inFile(FileControls().begin(), FileControls().end());
  int controls = 0;
  for (const SettingKey& key : kSettingKeys) {
    if (key.kind != SettingKind::kControlName) continue;
    ++controls;
    EXPECT_EQ(inFile.count(key.defaultText), 1u) << key.key << " = " << key.defaultText;
  }
  EXPECT_EQ(controls, 7);
}

// The name is used as written and counted as taken; the one message of its line says it is
// unknown and what the player probably meant.
TEST(KnownControls, AControlTheListLacksIsUsedAndTheNearestKnownIsNamed) {
  struct Case {
    const char* key;
    const char* written;
    const char* nearest;
  };
  const Case cases[] = {
      {"Seduce", "INPUT_CONTEXT_XX", "INPUT_CONTEXT_X"},                   // one letter too many
      {"Chat", "INPUT_CONTXET_A", "INPUT_CONTEXT_A"},                      // two letters swapped
      {"Greet", "INPUT_INTERACT_HORSE_FED", "INPUT_INTERACT_HORSE_FEED"},  // one too few
      {"LongTime", "INPUT_JUMB", "INPUT_JUMP"},                            // one wrong
  };
  for (const Case& c : cases) {
    const auto result =
        settings_test::Parse(std::string("[Prompts]\n") + c.key + " = " + c.written + "\n");
    Settings expected = settings_test::ExpectedDefaults();
    settings_test::SetByName(expected, "Prompts", c.key, c.written);
    EXPECT_EQ(settings_test::Describe(result.settings), settings_test::Describe(expected));
    EXPECT_EQ(result.messages,
              std::vector<std::string>{std::string("CampScene.ini line 2: [Prompts] ") + c.key +
                                       " = \"" + c.written +
                                       "\" is not a control the game is known to have (nearest "
                                       "known: " +
                                       c.nearest + "); used as written"});
    EXPECT_EQ(result.summary.valuesApplied, 1u);
    EXPECT_EQ(result.summary.problems, 1u);
    EXPECT_EQ(result.summary.unknownControls, 1u);
  }
}

// A known control says nothing; a malformed one is refused as before, not looked up; a repeated
// key is reported as repeated, its value neither used nor looked up.
TEST(KnownControls, OnlyAControlInUseIsLookedUp) {
  const auto result = settings_test::Parse(
      "[Prompts]\nChat = INPUT_JUMP\nSeduce = input_jump\nChat = INPUT_NOT_A_CONTROL\n");
  EXPECT_EQ(result.summary.unknownControls, 0u);
  ASSERT_EQ(result.messages.size(), 2u);
  EXPECT_NE(result.messages[0].find("line 3: [Prompts] Seduce = \"input_jump\" is not a control "
                                    "name"),
            std::string::npos)
      << result.messages[0];
  EXPECT_NE(result.messages[1].find("line 4: [Prompts] Chat = \"INPUT_NOT_A_CONTROL\" repeats "
                                    "line 2"),
            std::string::npos)
      << result.messages[1];
  EXPECT_STREQ(result.settings.prompts[kPromptChat].control, "INPUT_JUMP");
}

}  // namespace
