// The plugin's calls, and the stand-in's catalogue, held against the game's own record of its
// natives (tests/data/game-natives.tsv): each native must get exactly the words the game reads,
// each word of the kind the game reads it as, or the game takes its missing words from
// whatever an earlier call left in the host's argument slots.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "camp_state.h"
#include "game/host.h"
#include "game_natives_table.h"
#include "sim/catalogue.h"
#include "sim_fixture.h"

namespace {

using game_table::FindGameNative;
using game_table::GameNative;
using game_table::GameNatives;
using game_table::WordKind;
using game_table::WordsMisfit;

// --- The record itself ---

// Two rows checked by hand against the file, so a reader that drops or shifts parameters shows.
TEST(GameNativesRecord, ReadsEveryNativeWithItsWords) {
  const std::vector<GameNative>& natives = GameNatives();
  ASSERT_EQ(natives.size(), 61u);
  const GameNative* walk = FindGameNative(natives, 0x17F58B88D085DBAC);
  ASSERT_NE(walk, nullptr);
  EXPECT_EQ(walk->name, "TaskMoveToCoord");
  const std::vector<WordKind> walkWords = {
      WordKind::kWord32, WordKind::kFloat,  WordKind::kFloat,  WordKind::kFloat, WordKind::kFloat,
      WordKind::kWord32, WordKind::kFloat,  WordKind::kWord32, WordKind::kFloat, WordKind::kFloat,
      WordKind::kFloat,  WordKind::kWord32, WordKind::kFloat};
  EXPECT_EQ(walk->words, walkWords);
  EXPECT_FALSE(walk->takesRest);
  const GameNative* text = FindGameNative(natives, 0xFA925AC00EB830B9);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->words, (std::vector<WordKind>{WordKind::kWord32, WordKind::kRest}));
  EXPECT_EQ(text->FixedWords(), 1u);
}

TEST(GameNativesRecord, AMalformedLineIsNamedWithWhatIsWrong) {
  const std::string header =
      "# comment\nname\thash\tgame name\tparameters\tparameter list\tresult\n";
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"name\thash\n", "game natives line 1 is not the header"},
      {header + "A\t0x1\tX\t0\t\tvoid\n", "line 3 hash \"0x1\" is not 0x and sixteen hex digits"},
      {header + "A\t0x00000000000000G1\tX\t0\t\tvoid\n", "is not 0x and sixteen hex digits"},
      {header + "A\t0x0000000000000001\tX\t2\tPed ped\tvoid\n",
       "line 3 says 2 parameters but lists 1"},
      {header + "A\t0x0000000000000001\tX\t1\tVector3 v\tvoid\n",
       "parameter \"Vector3 v\" has a type of no known kind"},
      {header + "A\t0x0000000000000001\tX\t2\t...; int flags\tvoid\n", "\"...\" is not the last"},
      {header + "A\t0x0000000000000001\tX\t1\tPed ped\n", "has 5 tab-separated fields"},
      {header + "A\t0x0000000000000001\tX\t0\t\tvoid\nB\t0x0000000000000001\tY\t0\t\tvoid\n",
       "line 4 repeats the hash 0x0000000000000001"},
      {header, "no native listed"},
  };
  for (const Case& c : cases) {
    std::vector<GameNative> natives;
    std::string error;
    EXPECT_FALSE(game_table::ParseGameNatives(c.text, &natives, &error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

// The check must be able to fail: a word too many or too few, and a word of every kind that
// does not fit it.
TEST(GameNativesRecord, WordsThatDoNotFitAreNamed) {
  GameNative native;
  std::vector<GameNative> natives;
  std::string error;
  ASSERT_TRUE(game_table::ParseGameNatives(
      "name\thash\tgame name\tparameters\tparameter list\tresult\n"
      "N\t0x0000000000000001\tX\t5\tPed ped; float x; BOOL on; Any* p; int n\tvoid\n"
      "V\t0x0000000000000002\tY\t2\tint flags; ...\tconst char*\n",
      &natives, &error))
      << error;
  const uint64_t kOne = 0x3F800000;  // 1.0f
  struct Case {
    size_t native;
    std::vector<uint64_t> words;
    std::string misfit;  // empty: fits
  };
  const Case cases[] = {
      {0, {7, kOne, 1, 0x1000, 0xFFFFFFFF}, ""},
      {0, {7, kOne, 1, 0x1000}, "4 words pushed; the game reads 5"},
      {0, {7, kOne, 1, 0x1000, 5, 6}, "6 words pushed; the game reads 5"},
      {0, {0x100000007, kOne, 1, 0x1000, 5}, "word 0 (Ped ped) is 0x0000000100000007: more than"},
      {0, {7, 0xA5A5A5A53F800000, 1, 0x1000, 5}, "word 1 (float x) is 0xA5A5A5A53F800000: not a"},
      {0, {7, 0xFFFFFFFF, 1, 0x1000, 5}, "word 1 (float x) is 0x00000000FFFFFFFF: not a finite"},
      {0, {7, kOne, 2, 0x1000, 5}, "word 2 (BOOL on) is 0x0000000000000002: not 0 or 1"},
      {0, {7, kOne, 0, 0, 5}, "word 3 (Any* p) is 0x0000000000000000: a null pointer"},
      {0, {7, kOne, 0, 0x1000, 0xFFFFFFFFFFFFFFFF}, "word 4 (int n) is 0xFFFFFFFFFFFFFFFF"},
      {1, {10, 0x1000, 0x2000}, ""},
      {1, {10}, ""},
      {1, {}, "0 words pushed; the game reads at least 1"},
  };
  for (const Case& c : cases) {
    std::string misfit = WordsMisfit(natives[c.native], c.words);
    if (c.misfit.empty()) {
      EXPECT_EQ(misfit, "");
    } else {
      EXPECT_NE(misfit.find(c.misfit), std::string::npos) << misfit;
    }
  }
}

// --- The stand-in's catalogue ---

// The catalogue's type codes that may stand for each kind the game reads.
std::string CodesFor(const std::string& type, WordKind kind) {
  switch (kind) {
    case WordKind::kFloat:
      return "f";
    case WordKind::kBool:
      return "b";
    case WordKind::kWord32:
      return type == "int" ? "i" : type == "Hash" ? "H" : "h";
    case WordKind::kPointer:
      // A text, the game text CreateVarString made, an Entity variable, a speech record.
      if (type == "const char*") return "tv";
      // An answer the game writes back: the weather's types and share.
      if (type == "Hash*" || type == "float*") return "w";
      return type == "Entity*" || type == "Ped*" || type == "Object*" ? "e" : "s";
    case WordKind::kRest:
      return "t";
  }
  return "";
}

// The second record: three rows checked by hand against the file, the deletions' pointers among
// them, and its notes column read past.
TEST(GameNativesRecord, ReadsTheSecondRecordWithItsNotes) {
  const std::vector<GameNative>& more = game_table::MoreGameNatives();
  ASSERT_EQ(more.size(), 14u);
  const GameNative* mission = FindGameNative(more, 0xDC19C288082E586E);
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->name, "SetEntityAsMissionEntity");
  EXPECT_EQ(mission->words,
            (std::vector<WordKind>{WordKind::kWord32, WordKind::kBool, WordKind::kBool}));
  for (uint64_t hash : {0xCC0EF140F99365C5, 0x931914268722C263}) {
    const GameNative* deletion = FindGameNative(more, hash);
    ASSERT_NE(deletion, nullptr);
    EXPECT_EQ(deletion->words, std::vector<WordKind>{WordKind::kPointer}) << deletion->name;
  }
}

// Every native of the first record is in the catalogue; of the second, those the plugin calls.
// Between them they are the whole catalogue, each read as the game reads it.
TEST(GameNativesRecord, TheStandInsCatalogueReadsWhatTheGameReads) {
  size_t inCatalogue = 0;
  for (const std::vector<GameNative>* record : {&GameNatives(), &game_table::MoreGameNatives()}) {
    for (const GameNative& native : *record) {
      SCOPED_TRACE(native.name);
      const sim::NativeInfo* info = sim::FindNative(native.hash);
      if (record != &GameNatives() && info == nullptr) continue;
      ASSERT_NE(info, nullptr) << "not in the stand-in's catalogue";
      ++inCatalogue;
      EXPECT_EQ(info->name, native.name);
      const std::string codes = info->args;
      if (native.takesRest) {
        EXPECT_GE(codes.size(), native.FixedWords());
      } else {
        EXPECT_EQ(codes.size(), native.words.size()) << codes;
      }
      for (size_t i = 0; i < codes.size(); ++i) {
        const size_t parameter = std::min(i, native.words.size() - 1);
        const std::string allowed = CodesFor(native.types[parameter], native.words[parameter]);
        EXPECT_NE(allowed.find(codes[i]), std::string::npos)
            << "word " << i << " is '" << codes[i] << "' in the catalogue, "
            << native.types[parameter] << " " << native.parameterNames[parameter] << " in the game";
      }
    }
  }
  EXPECT_EQ(inCatalogue, sim::kNativeCount) << "a native of the catalogue in neither record";
}

// --- The stand-in refuses what the game would misread ---

using StandInWordCountTest = BareSimTest;

// Every native, pushed one word short and one word over what the game reads, is a failure
// naming the native and both counts; the walk's old ten words among them.
TEST_F(StandInWordCountTest, ACallOfAnyOtherWordCountThanTheGamesIsRefused) {
  uint64_t hash = 0;
  size_t pushed = 0;
  RegisterScript([&] {
    nativeInit(hash);
    for (size_t i = 0; i < pushed; ++i) nativePush64(0);
    nativeCall();
  });
  size_t cases = 0;
  std::vector<GameNative> natives = GameNatives();
  for (const GameNative& more : game_table::MoreGameNatives()) {
    if (sim::FindNative(more.hash) != nullptr) natives.push_back(more);
  }
  for (const GameNative& native : natives) {
    if (native.takesRest) continue;  // any number beyond the fixed words is what it reads
    std::vector<size_t> wrong = {native.words.size() + 1};
    if (!native.words.empty()) wrong.push_back(native.words.size() - 1);
    if (native.name == "TaskMoveToCoord") wrong.push_back(10);
    for (size_t count : wrong) {
      hash = native.hash;
      pushed = count;
      Sim().RestartScript();
      RunFrames(1);
      ++cases;
      std::vector<std::string> failures = Sim().TakeFailures();
      ASSERT_EQ(failures.size(), 1u) << native.name << " with " << count << " words";
      const std::string expected =
          std::to_string(count) + " words; it takes " + std::to_string(native.words.size());
      EXPECT_NE(failures[0].find(native.name), std::string::npos) << failures[0];
      EXPECT_NE(failures[0].find(expected), std::string::npos) << failures[0];
      EXPECT_EQ(Sim().State(), sim::ScriptState::Abandoned);
    }
  }
  EXPECT_GT(cases, 100u);
}

// --- The plugin's calls in a whole run ---

class PluginAgainstGameTableTest : public SimTest {
 protected:
  sim::SimOptions Options() const override {
    sim::SimOptions options;
    // A long run: each call is checked as it is made, and none is kept.
    options.keepEvents = false;
    options.observer = [this](const sim::Event& event) { Check(event); };
    return options;
  }

  void Check(const sim::Event& event) const {
    if (event.kind != sim::EventKind::Native) return;
    const GameNative* native = FindGameNative(GameNatives(), event.hash);
    if (native == nullptr) native = FindGameNative(game_table::MoreGameNatives(), event.hash);
    const sim::NativeInfo* info = sim::FindNative(event.hash);
    const std::string name = info != nullptr ? info->name : "a native";
    if (native == nullptr) {
      AddMisfit(name + " is not in the game's record");
      return;
    }
    ++calls_[native->hash];
    std::string misfit = WordsMisfit(*native, event.args);
    if (!misfit.empty())
      AddMisfit(native->name + " in frame " + std::to_string(event.frame) + ": " + misfit);
  }

  // Each kind of fault once, so a fault in a tick is not reported a million times.
  void AddMisfit(const std::string& misfit) const {
    for (const std::string& known : misfits_) {
      if (known.substr(0, known.find(" in frame")) == misfit.substr(0, misfit.find(" in frame")))
        return;
    }
    misfits_.push_back(misfit);
  }

  // Until the conversation that the completed hold of label started has ended.
  void PlayConversation(const char* label) {
    ASSERT_TRUE(World().CompleteHold(label)) << label;
    RunFor(30000);
  }

  mutable std::map<uint64_t, uint64_t> calls_;
  mutable std::vector<std::string> misfits_;
};

// The camp set up, its routines through their cycles for forty minutes, all seven conversations,
// and a start of the script again (whose clean-up deletes the prompts): every call pushes what
// the game reads, and every native of the record is called, so none escapes the check.
TEST_F(PluginAgainstGameTableTest, EveryCallPushesTheWordsTheGameReads) {
  ASSERT_TRUE(RunUntil([] { return Camp().setupDone != 0; }, 10000));
  RunFor(40 * 60 * 1000);
  World().SetTarget(CampCharacter(camp::kSadie));
  RunFrames(2);
  for (const char* label : {"Long time", "Chat", "Flirt", "Goodbye", "Empathy", "Greet", "Seduce"})
    PlayConversation(label);
  Sim().RestartScript();
  RunFor(5000);

  for (const std::string& misfit : misfits_) ADD_FAILURE() << misfit;
  for (const GameNative& native : GameNatives()) {
    EXPECT_NE(calls_[native.hash], 0u) << native.name << " was never called in the run";
  }
}

}  // namespace
