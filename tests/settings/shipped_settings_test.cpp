// The settings file players receive in the release: read through the plugin's reader it gives
// no problem and exactly the defaults, and it states every key the plugin knows, so a key added
// to the plugin without its line in the shipped file fails here.

#include <gtest/gtest.h>

#include <string>

#include "settings/settings_keys.h"
#include "settings_support.h"

namespace {

TEST(ShippedSettings, ReadWithoutProblemsAsTheDefaults) {
  const std::string text = settings_test::ReadWholeFile(CAMP_SOURCE_DIR "/release/CampScene.ini");
  ASSERT_FALSE(text.empty());
  const auto result = settings_test::Parse(text);
  EXPECT_EQ(result.messages, std::vector<std::string>{});
  EXPECT_EQ(settings_test::Describe(result.settings),
            settings_test::Describe(settings_test::ExpectedDefaults()));
  EXPECT_EQ(result.summary.valuesApplied, static_cast<uint32_t>(kSettingKeyCount))
      << "the shipped file does not state every setting";
}

}  // namespace
