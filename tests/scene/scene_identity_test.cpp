// A scene's identity: its key is its name folded to lower case, and its fingerprint changes with
// everything the state's indices stand for and with nothing else (where a character stands, or
// where in memory a text of the same letters lies).

#include "scene/scene_identity.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Two characters, an object, a prop set and a routine of two states: written by hand, the texts
// in buffers of the test's own.
char gScenario[] = "WORLD_HUMAN_COFFEE_DRINK";
// A second array with the same letters at another address: a fingerprint that took in the pointer
// instead of the characters would tell the two apart.
char gSameScenario[] = "WORLD_HUMAN_COFFEE_DRINK";
char gPropset[] = "pg_re_campfire01x";

// Builds a new scene by value on each call, so a caller can change its copy freely. The prop set
// name and the scenario text are only pointers to the file-level buffers, which outlive every
// copy.
SceneDefinition SmallScene() {
  SceneDefinition scene{};
  std::strcpy(scene.name, "quiet_reader");
  // Slots 0 and 1 are in use; the case that adds a character writes slot 2 and raises the count to
  // 3.
  scene.characterCount = 2;
  scene.characters[0].model = 0x0D4C8DB0;
  scene.characters[0].position = Point(1.0f, 2.0f, 3.0f);
  scene.characters[1].model = 0x62F7C1B3;
  scene.objectCount = 1;
  scene.objects[0].model = 0x4D49B02E;
  scene.propsetCount = 1;
  scene.propsets[0].name = gPropset;
  scene.routineCount = 1;
  RoutineDefinition& routine = scene.routines[0];
  routine.stateCount = 2;
  routine.states[0].when.kind = Condition::Due;
  routine.states[0].when.dueMs = 60000;
  routine.states[0].actionCount = 1;
  routine.states[0].actions[0].kind = ActionKind::TaskScenario;
  routine.states[0].actions[0].text = gScenario;
  routine.states[1].when.kind = Condition::Arrived;
  routine.states[1].next = 0;
  return scene;
}

// The prompt count is handed to the fingerprint beside the scene, so the cases below get it as a
// separate reference.
constexpr int32_t kPrompts = 1;

TEST(SceneIdentity, TheFingerprintFollowsWhatTheStateStandsFor) {
  struct Case {
    const char* what;
    std::function<void(SceneDefinition&, int32_t&)> change;
    bool differs;
  };
  // Swapping the two characters swaps their positions too, but the case that only moves a
  // character expects no difference, so the swap must show through the order of the models.
  const Case cases[] = {
      {"a character's model", [](SceneDefinition& s, int32_t&) { s.characters[1].model ^= 1; },
       true},
      {"the characters' order",
       [](SceneDefinition& s, int32_t&) { std::swap(s.characters[0], s.characters[1]); }, true},
      {"a character added",
       [](SceneDefinition& s, int32_t&) { s.characters[s.characterCount++].model = 0x62F7C1B3; },
       true},
      {"an object removed", [](SceneDefinition& s, int32_t&) { s.objectCount = 0; }, true},
      {"an object's model", [](SceneDefinition& s, int32_t&) { s.objects[0].model = 1; }, true},
      {"a prop set renamed",
       [](SceneDefinition& s, int32_t&) { s.propsets[0].name = "pg_re_campfire02x"; }, true},
      {"a prompt removed", [](SceneDefinition&, int32_t& prompts) { prompts = 0; }, true},
      {"a state removed", [](SceneDefinition& s, int32_t&) { s.routines[0].stateCount = 1; }, true},
      {"a state's wait",
       [](SceneDefinition& s, int32_t&) { s.routines[0].states[0].when.dueMs = 600000; }, true},
      {"an action's scenario",
       [](SceneDefinition& s, int32_t&) {
         // Points the action at another literal and leaves the shared buffer as it was; writing
         // into the buffer would change the base scene and all later cases.
         s.routines[0].states[0].actions[0].text = "WORLD_HUMAN_SMOKE";
       },
       true},
      {"a state's next", [](SceneDefinition& s, int32_t&) { s.routines[0].states[1].next = 1; },
       true},
      {"the same scenario in other memory",
       [](SceneDefinition& s, int32_t&) {
         s.routines[0].states[0].actions[0].text = gSameScenario;
       },
       false},
      {"a character moved",
       [](SceneDefinition& s, int32_t&) { s.characters[0].position = Point(9.0f, 9.0f, 9.0f); },
       false},
      {"the name recased",
       [](SceneDefinition& s, int32_t&) { std::strcpy(s.name, "Quiet_Reader"); }, false},
  };
  const SceneDefinition base = SmallScene();
  const uint64_t before = SceneFingerprint(base, kPrompts);
  EXPECT_EQ(SceneFingerprint(SmallScene(), kPrompts), before) << "the same scene read again";
  for (const Case& c : cases) {
    // Scene and prompt count start afresh for each case, so one change never carries over into the
    // next.
    SceneDefinition changed = SmallScene();
    int32_t prompts = kPrompts;
    c.change(changed, prompts);
    // One check serves both directions: it fails when a change that counts leaves the fingerprint
    // alone, and when one that does not count alters it.
    EXPECT_EQ(SceneFingerprint(changed, prompts) != before, c.differs) << c.what;
  }
}

TEST(SceneIdentity, TheKeyIsTheNameInLowerCaseAndTheModelsAreThoseMade) {
  SceneIdentity identity{};
  IdentifyScene(SmallScene(), kPrompts, "quiet_reader.toml", identity);
  EXPECT_STREQ(identity.key, "quiet_reader");
  // One byte more than the longest name, for the terminating zero.
  char key[kMaxSceneNameBytes + 1];
  FoldSceneName("Quiet_READER-2 Ä", key);
  EXPECT_STREQ(key, "quiet_reader-2 Ä") << "only ASCII letters are folded";
  EXPECT_EQ(identity.characterModels[0], 0x0D4C8DB0u);
  EXPECT_EQ(identity.characterModels[1], 0x62F7C1B3u);
  // The scene has two characters, so slot 2 must read 0.
  EXPECT_EQ(identity.characterModels[2], 0u);
  EXPECT_EQ(identity.objectModels[0], 0x4D49B02Eu);
  // FNV-1a of "quiet_reader.toml", worked out apart from this code.
  EXPECT_EQ(identity.sourceFile, 0x8CE2144Bu);
  // Unlike the scene's key, the file key keeps case: one capital letter gives another key.
  EXPECT_NE(SourceFileKey("quiet_reader.toml"), SourceFileKey("Quiet_reader.toml"));
}

}  // namespace
