// The speech record as the game receives it: eight 8-byte lanes, the two name addresses first,
// then each 32-bit field at the start of its lane with zeros behind it.

#include <array>
#include <cstring>

#include "talk_fixture.h"

namespace talk {
namespace {

using SpeechRecordTest = TalkTest;

uint64_t LaneWord(const std::array<uint8_t, 64>& raw, size_t lane) {
  uint64_t word;
  std::memcpy(&word, raw.data() + 8 * lane, sizeof word);
  return word;
}

// Lanes 2 to 7, as bytes: variation, params hash, then the options 0, 1, 1, 1.
std::array<uint8_t, 48> FieldLanes(int32_t variation, uint32_t paramsHash) {
  std::array<uint8_t, 48> bytes{};
  const uint32_t fields[6] = {static_cast<uint32_t>(variation), paramsHash, 0, 1, 1, 1};
  for (size_t lane = 0; lane < 6; ++lane) {
    for (size_t b = 0; b < 4; ++b)
      bytes[8 * lane + b] = static_cast<uint8_t>(fields[lane] >> 8 * b);
  }
  return bytes;
}

// The game answers the params name with a new hash each time, so a record that carries a
// cached or built-in hash differs from the answer of its own line.
TEST_F(SpeechRecordTest, EachRecordCarriesItsLineAndTheHashAskedForIt) {
  RegisterAllPrompts();
  uint32_t answers = 0;
  World().SetOverride("GetHashKey", [&answers](sim::NativeCall& call) {
    call.RunDefault();
    if (std::strcmp(call.Text(0), "SPEECH_PARAMS_BEAT_SPOKEN_CLEAR") == 0) {
      call.ReturnU32(0x5EC00000u + answers++);
    }
  });
  const ExpectedScript& empathy = ScriptLabelled("Empathy");
  ASSERT_TRUE(World().CompleteHold(empathy.label));
  size_t spokenBefore = World().SpokenLines().size();
  RunTickPlaying(1);

  const std::vector<sim::SpokenLine>& spoken = World().SpokenLines();
  ASSERT_EQ(spoken.size() - spokenBefore, empathy.lines.size());
  for (size_t k = 0; k < empathy.lines.size(); ++k) {
    const ExpectedLine& line = empathy.lines[k];
    const std::array<uint8_t, 64>& raw = spoken[spokenBefore + k].raw;
    SCOPED_TRACE(line.lineName);
    const char* lineName = reinterpret_cast<const char*>(LaneWord(raw, 0));
    const char* extraName = reinterpret_cast<const char*>(LaneWord(raw, 1));
    ASSERT_NE(lineName, nullptr);
    EXPECT_STREQ(lineName, line.lineName);
    ASSERT_NE(extraName, nullptr);
    EXPECT_STREQ(extraName, "");
    // A drawn variation is checked against its seed elsewhere; here only its lane matters.
    int32_t variation = line.random ? spoken[spokenBefore + k].variation : line.lo;
    std::array<uint8_t, 48> fields;
    std::memcpy(fields.data(), raw.data() + 16, fields.size());
    EXPECT_EQ(fields, FieldLanes(variation, 0x5EC00000u + static_cast<uint32_t>(k)));
  }
}

}  // namespace
}  // namespace talk
