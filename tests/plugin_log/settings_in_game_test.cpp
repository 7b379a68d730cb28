// The settings file as the game sees it: a camp turned off asks nothing of the game; moved
// controls, new labels and a new hold time arrive word for word in the prompts' calls and work
// for the player; a faulty file still starts the camp with its good lines, and the log names
// each bad one.

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "camp_state.h"
#include "plugin_log_fixture.h"
#include "prompt_registration.h"

namespace {

using Lines = std::vector<std::string>;

struct PromptShown {
  const char* label;
  const char* control;
};

class SettingsInGameTest : public PluginLogTest {
 protected:
  // Every registration after the script started, in order, against the expected rows.
  void ExpectRegistrations(const std::vector<PromptShown>& rows, int32_t holdMs) {
    std::vector<size_t> begins = Rec().Calls("PromptRegisterBegin", 0);
    ASSERT_EQ(begins.size(), rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
      const size_t from = begins[k] - 1;
      const uint32_t prompt = static_cast<uint32_t>(Rec()[begins[k]].result[0]);
      Focus(from);
      EXPECT_TRUE(expect::Matches(
          Rec(), from,
          expect::PromptRegistration(rows[k].label, rows[k].control, prompt,
                                     CampCharacter(camp::kSadie),
                                     World().GroupIdFor(CampCharacter(camp::kSadie)), holdMs)))
          << rows[k].label;
    }
  }
};

TEST_F(SettingsInGameTest, ACampTurnedOffCallsNothingInTheGameAndSaysSo) {
  WriteSettings("[Camp]\nEnabled = false\n");
  // A prompt an earlier run left: even its clean-up would be a call.
  CampPrompt(kPromptChat) = World().AddPrompt("Chat");
  RunFrames(600);
  Sim().RestartScript();
  RunFrames(300);

  EXPECT_EQ(Rec().NativeCallsSeen(), 0u);
  EXPECT_GE(Rec().OfKind(sim::EventKind::Wait).size(), 899u) << "the script must yield every frame";
  EXPECT_EQ(Sim().State(), sim::ScriptState::Running);
  EXPECT_TRUE(World().FindPrompt(CampPrompt(kPromptChat))->valid);
  EXPECT_EQ(LogLinesStartingWith("the camp is off").size(), 2u) << "one line per start";
}

TEST_F(SettingsInGameTest, MovedControlsLabelsAndHoldTimeReachThePromptsWordForWord) {
  WriteSettings(
      "[Prompts]\n"
      "HoldMs = 1500\n"
      "Chat = INPUT_JUMP\n"
      "ChatLabel = Parler\n"
      "Seduce = INPUT_FRONTEND_ACCEPT\n"
      "SeduceLabel = Séduire à la lueur du feu\n");
  RunUntilCampStands();
  TargetSadie();
  ExpectRegistrations({{"Long time", "INPUT_CONTEXT_Y"},
                       {"Parler", "INPUT_JUMP"},
                       {"Flirt", "INPUT_LOOK_BEHIND"},
                       {"Goodbye", "INPUT_SADDLE_TRANSFER"},
                       {"Empathy", "INPUT_INTERACT_HORSE_BRUSH"},
                       {"Greet", "INPUT_INTERACT_HORSE_FEED"},
                       {"Séduire à la lueur du feu", "INPUT_FRONTEND_ACCEPT"}},
                      1500);

  // In the world: the old control and a hold shorter than the new time play nothing; the new
  // control held long enough plays the conversation.
  World().HoldControl(sim::Joaat("INPUT_CONTEXT_A"), 3000);
  RunFor(3500);
  World().HoldControl(sim::Joaat("INPUT_JUMP"), 1400);
  RunFor(2000);
  EXPECT_TRUE(World().SpokenLines().empty());
  World().HoldControl(sim::Joaat("INPUT_JUMP"), 1600);
  RunFor(2000);
  EXPECT_FALSE(World().SpokenLines().empty()) << "holding the moved control for 1.5 s";
}

// A file with a byte-order mark and CRLF line ends, holding a few kinds of faults among good
// lines. The line numbers are the file's own.
constexpr char kFaultyFile[] =
    "\xEF\xBB\xBF; moved by a player\r\n"  // 1
    "[Prompts]\r\n"                        // 2
    "HoldMs = 99999\r\n"                   // 3 out of range
    "Chat = INPUT_JUMP\r\n"                // 4 good
    "Flirt = jump\r\n"                     // 5 not a control name
    "hold the button longer\r\n"           // 6 not key = value
    "Speed = 3\r\n"                        // 7 no such key
    "GreetLabel = Saluer\r\n"              // 8 good
    "Chat = INPUT_SPRINT\r\n"              // 9 repeats line 4
    "[Weather]\r\n"                        // 10 no such section
    "Rain = yes\r\n";                      // 11 ignored with its section

TEST_F(SettingsInGameTest, AFaultyFileStartsTheCampWithItsGoodLinesAndNamesEachBadOne) {
  WriteSettings(kFaultyFile);
  RunUntilCampStands();
  TargetSadie();
  ExpectRegistrations({{"Long time", "INPUT_CONTEXT_Y"},
                       {"Chat", "INPUT_JUMP"},
                       {"Flirt", "INPUT_LOOK_BEHIND"},
                       {"Goodbye", "INPUT_SADDLE_TRANSFER"},
                       {"Empathy", "INPUT_INTERACT_HORSE_BRUSH"},
                       {"Saluer", "INPUT_INTERACT_HORSE_FEED"},
                       {"Seduce", "INPUT_FRONTEND_RIGHT_AXIS_Y"}},
                      700);

  struct BadLine {
    int line;
    const char* names;  // what the line's message must show of it
  };
  const BadLine kBadLines[] = {{3, "HoldMs = \"99999\""},         {5, "Flirt = \"jump\""},
                               {6, "\"hold the button longer\""}, {7, "Speed = \"3\""},
                               {9, "Chat = \"INPUT_SPRINT\""},    {10, "Weather"}};
  const Lines log = Log();
  for (const BadLine& bad : kBadLines) {
    const std::string prefix = "CampScene.ini line " + std::to_string(bad.line) + ": ";
    int found = 0;
    for (const std::string& line : log) {
      if (line.rfind(prefix, 0) != 0) continue;
      ++found;
      EXPECT_NE(line.find(bad.names), std::string::npos) << line;
    }
    EXPECT_EQ(found, 1) << prefix;
  }
  EXPECT_EQ(LogLinesStartingWith("CampScene.ini line ").size(), std::size(kBadLines));
}

TEST_F(SettingsInGameTest, AnUnreadableFileLeavesTheDefaultsAndSaysWhy) {
  std::filesystem::create_directories(SettingsPath());  // a folder where the file should be
  RunUntilCampStands();
  TargetSadie();
  ExpectRegistrations({{"Long time", "INPUT_CONTEXT_Y"},
                       {"Chat", "INPUT_CONTEXT_A"},
                       {"Flirt", "INPUT_LOOK_BEHIND"},
                       {"Goodbye", "INPUT_SADDLE_TRANSFER"},
                       {"Empathy", "INPUT_INTERACT_HORSE_BRUSH"},
                       {"Greet", "INPUT_INTERACT_HORSE_FEED"},
                       {"Seduce", "INPUT_FRONTEND_RIGHT_AXIS_Y"}},
                      700);
  EXPECT_EQ(LogLinesStartingWith("cannot read the settings file " + SettingsPath()).size(), 1u);
}

}  // namespace
