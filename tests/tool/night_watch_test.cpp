// camp_sim previews a night with scenes/examples/night_watch.toml: she comes at 21:00,
// the player rides over, talks to her and rides on, and at 5:00, with him far away, she goes. The
// narration says both, her prompt shows its English label (the stand-in's game speaks English),
// and the timeline holds her scene's band from her coming to her going. The times are the
// scenario's: from 20:30 at the game's pace (an hour in two minutes), 21:00 comes after a
// minute and 5:00 after seventeen.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "camp_sim_run.h"
#include "svg_reading.h"

namespace {

const std::string kScene = CAMP_NIGHT_WATCH_SCENE;
const std::string kScenario = CAMP_NIGHT_WATCH_SCENARIO;

// The first event line holding `what`, and its game time in ms; npos when there is none.
uint64_t TimeOf(const std::string& out, const std::string& what) {
  const size_t at = out.find(what);
  if (at == std::string::npos) return std::string::npos;
  const size_t line = out.rfind('\n', at) + 1;
  unsigned h = 0, m = 0, s = 0, ms = 0;
  if (std::sscanf(out.c_str() + line, "%u:%u:%u.%u", &h, &m, &s, &ms) != 4) {
    return std::string::npos;
  }
  return ((h * 60 + m) * 60 + s) * 1000ull + ms;
}

TEST(NightWatch, ThePreviewShowsHerComeAtNightAndGoAtDawn) {
  const Outcome checked = RunCampSim("--check " + kScene + " 2>&1");
  ASSERT_EQ(checked.status, 0) << checked.out;
  const std::string dir = ::testing::TempDir() + "night_watch";
  mkdir(dir.c_str(), 0755);
  const Outcome played = RunCampSim(kScenario + " --scene " + kScene + " --quiet --out " + dir +
                                    " 2>" + dir + "/stderr.txt");
  ASSERT_EQ(played.status, 0) << ReadAll(dir + "/stderr.txt");
  const std::string& out = played.out;
  const uint64_t came = TimeOf(out, " night_watch comes its conditions hold");
  const uint64_t went = TimeOf(out, " night_watch goes its conditions no longer hold");
  ASSERT_NE(came, std::string::npos) << out;
  ASSERT_NE(went, std::string::npos) << out;
  EXPECT_GE(came, 60000u);
  EXPECT_LE(came, 62000u) << "the first reading after 21:00";
  EXPECT_GE(went, 17u * 60000u);
  EXPECT_LE(went, 17u * 60000u + 3000u) << "the first reading after 5:00, the player far away";
  EXPECT_NE(out.find(" player      conversation starts \"Keep watch\""), std::string::npos);

  const svgreading::ParsedSvg timeline = svgreading::Parse(ReadAll(dir + "/camp_timeline.svg"));
  ASSERT_TRUE(timeline.wellFormed) << timeline.error;
  EXPECT_EQ(timeline.Count("scene-bands", "rect", "scene-band"), 1u);

  // Her lane: nothing she does is drawn past the time she stood in the world.
  std::string lane;
  for (const svgreading::Element& e : timeline.elements) {
    if (e.name == "text" && e.text == "the watcher") lane = e.group;
  }
  ASSERT_FALSE(lane.empty());
  auto right = [](const svgreading::Element& e) {
    return std::stod(e.attributes.at("x")) + std::stod(e.attributes.at("width"));
  };
  double stood = -1;
  for (const svgreading::Element& e : timeline.elements) {
    if (e.group == lane && e.name == "rect" && e.attributes.at("class") == "presence") {
      stood = std::max(stood, right(e));
    }
  }
  ASSERT_GT(stood, 0);
  for (const svgreading::Element& e : timeline.elements) {
    if (e.group != lane || e.name != "rect" || e.attributes.at("class") == "presence") continue;
    EXPECT_LE(right(e), stood + 0.5) << e.attributes.at("class") << " drawn after she went";
  }
}

}  // namespace
