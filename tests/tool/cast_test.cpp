// The cast of a run: read from the scene files, handed to the Wine side as scenario lines and
// read back the same, and how a spawned ped is told apart from another of its model.

#include "sim/scenario/cast.h"

#include <gtest/gtest.h>

#include <string>

#include "sim/app/scene_cast.h"
#include "sim/app/scene_places.h"
#include "sim/joaat.h"
#include "sim/scenario/scenario_parser.h"

namespace {

campsim::Cast CampAndExample() {
  campsim::Cast cast;
  EXPECT_TRUE(campsim::AddBuiltInScene(&cast));
  EXPECT_TRUE(campsim::AddSceneFile(CAMP_EXAMPLE_SCENE, &cast));
  return cast;
}

// Written out by hand from scenes/camp.toml and scenes/examples/quiet_reader.toml.
TEST(Cast, ComesFromTheSceneFilesInTheOrderThePluginReadsThem) {
  campsim::Cast cast = CampAndExample();
  struct Expected {
    const char* scene;
    const char* id;
    const char* name;
    uint32_t model;
    float x, y, z;
  };
  const Expected expected[] = {
      {"camp", "sadie", "Sadie", sim::Joaat("cs_mrsadler"), -559.336f, 2708.969f, 320.090f},
      {"camp", "dog", "the dog", 0x62F7C1B3, -561.807f, 2688.073f, 319.578f},
      {"camp", "horse", "the horse", 0xDDAE9AEA, -540.454f, 2700.656f, 319.298f},
      {"camp", "wolf", "the wolf", 0xBBD91DDA, -637.462f, 2699.278f, 341.961f},
      {"quiet_reader", "reader", "the reader", sim::Joaat("cs_mrsadler"), -312.604f, 791.225f,
       117.842f},
  };
  ASSERT_EQ(cast.characters.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const campsim::CastCharacter& c = cast.characters[i];
    EXPECT_EQ(c.scene, expected[i].scene) << i;
    EXPECT_EQ(c.id, expected[i].id) << i;
    EXPECT_EQ(c.name, expected[i].name) << i;
    EXPECT_EQ(c.model, expected[i].model) << i;
    EXPECT_FLOAT_EQ(c.place.x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(c.place.y, expected[i].y) << i;
    EXPECT_FLOAT_EQ(c.place.z, expected[i].z) << i;
  }
  const std::vector<std::string> labels = {"Long time", "Chat",  "Flirt",  "Goodbye",
                                           "Empathy",   "Greet", "Seduce", "Ask about the journal"};
  EXPECT_EQ(cast.labels, labels);
}

// The map's names, written out by hand from the example: its two points, as the file gives them.
TEST(Cast, NamesThePointsOfEachScene) {
  campsim::Cast cast = CampAndExample();
  std::vector<campsim::CastPlace> reader;
  for (const campsim::CastPlace& p : cast.points) {
    if (p.scene == "quiet_reader") reader.push_back(p);
  }
  ASSERT_EQ(reader.size(), 2u);
  EXPECT_EQ(reader[0].name, "bench");
  EXPECT_FLOAT_EQ(reader[0].place.x, -312.604f);
  EXPECT_FLOAT_EQ(reader[0].place.y, 791.225f);
  EXPECT_EQ(reader[1].name, "walk_end");
  EXPECT_FLOAT_EQ(reader[1].place.z, 118.410f);
  EXPECT_EQ(cast.points.size(), 13u + 2u);  // the camp's [points] has thirteen
  ASSERT_EQ(cast.objects.size(), 5u);
  EXPECT_EQ(cast.objects[2].model, 0xCD805356u);
  EXPECT_EQ(cast.objects[2].name, "");  // a hash in the file
}

// An object's model by the name the file gives, else by the game's model list, else none; its
// place as three numbers or a point's name.
TEST(Cast, NamesAnObjectByItsModel) {
  const std::string scene =
      "name = \"yard\"\n"
      "[points]\n"
      "gate = [1.0, 2.0, 3.0]\n"
      "[[objects]]\n"
      "model = \"p_bucket01x\"\n"
      "place = \"gate\"\n"
      "[[objects]]\n"
      "model = 0x62F7C1B3\n"
      "place = [4.0, 5.0, 6.0]\n"
      "[[objects]]\n"
      "model = 0x12345678\n"
      "place = [7.0, 8.0, 9.0]\n";
  campsim::Cast cast;
  campsim::AddScenePlaces(scene.data(), scene.size(), "yard", &cast);
  campsim::NameObjectModels(std::string(CAMP_GAME_NAMES_DIR) + "/ped-models.tsv", &cast);
  struct Expected {
    const char* name;
    uint32_t model;
    float x;
  };
  const Expected expected[] = {{"p_bucket01x", sim::Joaat("p_bucket01x"), 1.0f},
                               {"a_c_doghusky_01", 0x62F7C1B3, 4.0f},
                               {"", 0x12345678, 7.0f}};
  ASSERT_EQ(cast.objects.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(cast.objects[i].scene, "yard");
    EXPECT_EQ(cast.objects[i].name, expected[i].name) << i;
    EXPECT_EQ(cast.objects[i].model, expected[i].model) << i;
    EXPECT_FLOAT_EQ(cast.objects[i].place.x, expected[i].x) << i;
  }
}

// Sadie and the reader share a model: the spawn point tells them apart, and a ped of their model
// made elsewhere is neither.
TEST(Cast, APedIsTheCharacterOfItsModelSpawnedAtItsPlace) {
  campsim::Cast cast = CampAndExample();
  const uint32_t woman = sim::Joaat("cs_mrsadler");
  struct Case {
    uint32_t model;
    sim::Vec3 at;
    const char* name;  // null: nobody of the cast
  };
  const Case cases[] = {
      {woman, {-559.336f, 2708.969f, 320.090f}, "Sadie"},
      {woman, {-312.604f, 791.225f, 117.842f}, "the reader"},
      {woman, {-312.0f, 792.0f, 117.842f}, "the reader"},
      {woman, {-300.0f, 800.0f, 118.0f}, nullptr},
      {0x62F7C1B3, {-561.807f, 2688.073f, 319.578f}, "the dog"},
      {0x62F7C1B3, {-312.604f, 791.225f, 117.842f}, nullptr},
      {sim::Joaat("a_m_m_valfarmer_01"), {-559.336f, 2708.969f, 320.090f}, nullptr},
  };
  for (const Case& c : cases) {
    const campsim::CastCharacter* found = campsim::CastCharacterAt(cast, c.model, c.at);
    if (c.name == nullptr) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr) << c.name;
      EXPECT_EQ(found->name, c.name);
    }
  }
}

// A second scene with a character of a name already taken is told apart by its scene's name.
TEST(Cast, ANameTakenByAnotherSceneGetsItsScenesName) {
  campsim::Cast cast = CampAndExample();
  ASSERT_TRUE(campsim::AddSceneFile(CAMP_EXAMPLE_SCENE, &cast));
  ASSERT_EQ(cast.characters.size(), 6u);
  EXPECT_EQ(cast.characters[5].name, "the reader (quiet_reader)");
}

// Under Wine the cast travels as lines at the head of the scenario: read back, it is the same.
TEST(Cast, TheCastLinesReadBackAsTheSameCast) {
  campsim::Cast cast = CampAndExample();
  // A scene that comes and goes with the world, as its file would say.
  cast.comingScenes.push_back("quiet_reader");
  campsim::Scenario scenario;
  std::string error;
  ASSERT_TRUE(campsim::ParseScenario(campsim::CastLines(cast) +
                                         "at 0:00:01 target reader\n"
                                         "at 0:00:02 hold \"Ask about the journal\"\nend 0:00:03\n",
                                     "played.camp", &scenario, &error))
      << error;
  ASSERT_EQ(scenario.cast.characters.size(), cast.characters.size());
  for (size_t i = 0; i < cast.characters.size(); ++i) {
    const campsim::CastCharacter& a = cast.characters[i];
    const campsim::CastCharacter& b = scenario.cast.characters[i];
    EXPECT_EQ(b.scene + b.id + b.name, a.scene + a.id + a.name) << i;
    EXPECT_EQ(b.model, a.model) << i;
    EXPECT_NEAR(b.place.x, a.place.x, 0.001) << i;
    EXPECT_NEAR(b.place.y, a.place.y, 0.001) << i;
    EXPECT_NEAR(b.place.z, a.place.z, 0.001) << i;
  }
  EXPECT_EQ(scenario.cast.labels, cast.labels);
  EXPECT_EQ(scenario.cast.comingScenes, std::vector<std::string>{"quiet_reader"});
}

TEST(Cast, ABadCastLineIsRefusedWithItsLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"cast character camp sadie 0xZZ 1 2 3 \"Sadie\"\nend 0:00:01\n",
       "x.camp:1: expected character SCENE ID MODEL X Y Z \"NAME\" or prompt \"LABEL\" after "
       "cast, got \"character camp sadie 0xZZ 1 2 3 \"Sadie\"\""},
      {"cast character camp sadie 0x1 1 2 \"Sadie\"\nend 0:00:01\n",
       "x.camp:1: expected character SCENE ID MODEL X Y Z \"NAME\" or prompt \"LABEL\" after "
       "cast, got \"character camp sadie 0x1 1 2 \"Sadie\"\""},
      {"cast prompt Chat\nend 0:00:01\n",
       "x.camp:1: expected prompt \"LABEL\" after cast, got \"prompt Chat\""},
      {"cast present\nend 0:00:01\n",
       "x.camp:1: expected present SCENE after cast, got \"present\""},
      {"cast present night_watch camp\nend 0:00:01\n",
       "x.camp:1: expected present SCENE after cast, got \"present night_watch camp\""},
      {"at 0:00:01 target nothing\ncast prompt \"Chat\"\nend 0:00:02\n",
       "x.camp:2: expected every cast line before the first action, got \"cast prompt "
       "\"Chat\"\""},
      {"cast prompt \"Chat\"\nat 0:00:01 target sadie\nend 0:00:02\n",
       "x.camp:2: expected one of nothing, stranger, got \"sadie\""},
  };
  for (const Case& c : cases) {
    campsim::Scenario scenario;
    std::string error;
    EXPECT_FALSE(campsim::ParseScenario(c.text, "x.camp", &scenario, &error)) << c.text;
    EXPECT_EQ(error, c.message);
  }
}

}  // namespace
