// The typed entry points of the game's natives, called one by one from a bare script: each must
// make exactly one invocation with the full 64-bit hash and every word in catalogue order, and
// read its result from the right bits of the answer.

#include "game/natives.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "expected_calls.h"
#include "sim_fixture.h"
#include "talk/speech_params.h"

namespace {

using expect::F;
using expect::I;
using expect::Text;

// How an entry point's return value relates to the three answer words.
enum class Read { Nothing, Low32, Bool, FloatBits, Position, WholeWord };
using Returned = std::array<uint64_t, 3>;

// Widens a 32-bit result into the first answer word with the upper half zero. A bool arrives as 0
// or 1, and a negative int32_t cast by its row keeps its pattern: -5 becomes 0x00000000FFFFFFFB.
// Expected builds its values the same way, so the two compare directly.
Returned Low(uint32_t value) { return {value, 0, 0}; }
// A float result is compared by its bits rather than its value, so even a changed sign of zero
// would show. 1.0f gives 0x3F800000.
Returned FloatBits(float value) { return {F(value), 0, 0}; }

// One call of one entry point, with what it must push and how its result follows from the answer.
// The order of the rows is also the order of the calls, and the test pairs them by position.
struct Row {
  const char* name;
  uint64_t hash;
  std::vector<expect::Arg> words;
  // Chooses the part of the recorded answer that Expected compares with what call returned.
  Read read;
  // Runs the entry point and packs its result into three words. Entry points without a result are
  // followed by a comma and Returned{}, which is all zeros and equals what Expected gives for
  // Read::Nothing.
  std::function<Returned()> call;
};

// Distinctive values: hashes and models with the top bit set (they must not be sign-extended),
// a negative request id, floats whose patterns differ in every byte.
constexpr Player kPlayer = 7;
// A made-up handle, not one that PromptRegisterBegin gave. The rows using it check the words that
// go out and how the answer is read, not what becomes of a prompt.
constexpr Prompt kPrompt = 0xABCD;
constexpr Hash kModel = 0xDDAE9AEA;
// The top byte is zero, unlike the other hashes here, so a word that lost or shifted its leading
// digits would differ. SetUp also gives this model to the object that is to be deleted.
constexpr Hash kObjectModel = 0x00B19AC5;
constexpr Hash kGroup = 0x8E3F5D21;
constexpr Hash kOtherGroup = 0x4B1D9E07;
constexpr Hash kScenario = 0xC0FFEE42;
constexpr Hash kPropset = 0x9A7C3B11;
constexpr Hash kOutfit = 0xAA4A7076;
constexpr Hash kControl = 0xE8342FF2;
// Must go out as 0x00000000FFFFFFFB. Sign extension would make it 0xFFFFFFFFFFFFFFFB, and the
// three outfit rows that pass it would fail.
constexpr int32_t kRequest = -5;

// Set by the test before the script runs, and by the calls while it runs.
Ped gPed = 0;
// Has static storage because its address is an expected word: both builds of the rows must name
// the same address that the call pushed.
Entity gTargetVariable = 0;
// The deletions come last, on entities of their own, so no other row meets a deleted entity.
HandleSlot gDoomedPed{};
HandleSlot gDoomedObject{};
// Only the address of this record is compared by the PlayAmbientSpeech row, so it must stay in
// place from the call to the check.
SpeechParams gSpeech{};
// Written by the CreateVarString row while the script runs, then read by the PromptSetText row. It
// is still zero when the rows are first built, so only the second build expects the real token.
VarString gGameText{0};

// A pointer as the 64-bit word that is pushed. It is compared as a number and never followed here.
uint64_t Address(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// Built twice: once for the script to run the calls, and once afterwards to check them, when
// the game text that CreateVarString handed back is known. Values the callers always pass the
// same get other, distinct values here: an entry point pushes what it is given, in order, and
// a swap shows only if neighbours differ. The fixed words an entry point adds itself are written
// as the bit patterns that must travel.
std::vector<Row> Catalogue() {
  const Ped ped = gPed;
  return {
      {"PlayerId", 0x217E9DC48139933D, {}, Read::Low32, [] { return Low(PlayerId()); }},
      // Leading zero digits: the hash must go out whole.
      {"PlayerPedId", 0x096275889B8E0EE0, {}, Read::Low32, [] { return Low(PlayerPedId()); }},
      {"IsPlayerTargetingAnything",
       0x4605C66E0F935F83,
       {kPlayer},
       Read::Bool,
       [] { return Low(IsPlayerTargetingAnything(kPlayer)); }},
      {"GetPlayerTargetEntity",
       0xAE663DDD99C8A670,
       {kPlayer, Address(&gTargetVariable)},
       Read::Nothing,
       [] { return GetPlayerTargetEntity(kPlayer, &gTargetVariable), Returned{}; }},
      {"Native94A3C1B8",
       0x94A3C1B804D291EC,
       {ped, 0, 0, 1, 1},
       Read::Nothing,
       [ped] { return Native94A3C1B8(ped), Returned{}; }},

      {"DoesEntityExist",
       0xD42BD6EB2E0F1677,
       {ped},
       Read::Bool,
       [ped] { return Low(DoesEntityExist(ped)); }},
      {"GetEntityModel",
       0xDA76A9F39210D365,
       {ped},
       Read::Low32,
       [ped] { return Low(GetEntityModel(ped)); }},
      {"IsEntityDead",
       0x7D5B1F88E7504BBA,
       {ped},
       Read::Bool,
       [ped] { return Low(IsEntityDead(ped)); }},
      {"GetEntityCoords",
       0xA86D5F069399F44D,
       {ped, 4, 5},
       Read::Position,
       [ped] {
         Vector3 p = GetEntityCoords(ped, 4, 5);
         return Returned{F(p.x), F(p.y), F(p.z)};
       }},
      {"GetDistanceBetweenCoords",
       0x0BE7F4E3CDBAFB28,
       {F(1.5f), F(-2.25f), F(3.125f), F(4.5f), F(-5.75f), F(6.0625f), 1},
       Read::FloatBits,
       [] {
         return FloatBits(GetDistanceBetweenCoords(1.5f, -2.25f, 3.125f, 4.5f, -5.75f, 6.0625f));
       }},
      {"SetEntityCoords",
       0x06843DA7060A026B,
       {ped, F(-557.010f), F(2706.640f), F(320.420f), 2, 3, 4, 5},
       Read::Nothing,
       [ped] {
         return SetEntityCoords(ped, -557.010f, 2706.640f, 320.420f, 2, 3, 4, 5), Returned{};
       }},
      {"SetEntityHeading",
       0xCF2B9C0645C4651B,
       {ped, F(158.267f)},
       Read::Nothing,
       [ped] { return SetEntityHeading(ped, 158.267f), Returned{}; }},
      {"SetEntityRotation",
       0x9CC8314DFEDE441E,
       {ped, F(0.5f), F(-0.25f), F(-32.0f), 6, 7},
       Read::Nothing,
       [ped] { return SetEntityRotation(ped, 0.5f, -0.25f, -32.0f, 6, 7), Returned{}; }},
      {"PlaceEntityOnGroundProperly",
       0x9587913B9E772D29,
       {ped, 8},
       Read::Nothing,
       [ped] { return PlaceEntityOnGroundProperly(ped, 8), Returned{}; }},

      {"GetHashKey",
       0xFD340785ADF8CFB7,
       {Text("REL_GANG_DUTCHS")},
       Read::Low32,
       [] { return Low(GetHashKey("REL_GANG_DUTCHS")); }},
      {"IsModelValid",
       0x392C8D8E07B70EFC,
       {kModel},
       Read::Bool,
       [] { return Low(IsModelValid(kModel)); }},
      {"RequestModel",
       0xFA28FE3A6246FC30,
       {kModel, 9},
       Read::Nothing,
       [] { return RequestModel(kModel, 9), Returned{}; }},
      {"HasModelLoaded",
       0x1283B8B89DD5D1B6,
       {kModel},
       Read::Bool,
       [] { return Low(HasModelLoaded(kModel)); }},
      {"CreatePed",
       0xD49F9B0955C367DE,
       {kModel, F(-540.454f), F(2700.656f), F(319.298f), F(142.663f), 0, 0, 0, 0},
       Read::Low32,
       [] { return Low(CreatePed(kModel, -540.454f, 2700.656f, 319.298f, 142.663f)); }},
      {"SetModelAsNoLongerNeeded",
       0x4AD96EF928BD4F9A,
       {kModel},
       Read::Nothing,
       [] { return SetModelAsNoLongerNeeded(kModel), Returned{}; }},
      {"CreateObject",
       0x509D5878EB39E842,
       {kObjectModel, F(-559.010f), F(2706.401f), F(319.418f), 1, 0, 1, 0, 0},
       Read::Low32,
       [] { return Low(CreateObject(kObjectModel, -559.010f, 2706.401f, 319.418f)); }},

      {"SetPedRelationshipGroupHash",
       0xC80A74AC829DDD92,
       {ped, kGroup},
       Read::Nothing,
       [ped] { return SetPedRelationshipGroupHash(ped, kGroup), Returned{}; }},
      {"GetPedRelationshipGroupHash",
       0x7DBDD04862D95F04,
       {ped},
       Read::Low32,
       [ped] { return Low(GetPedRelationshipGroupHash(ped)); }},
      {"SetRelationshipBetweenGroups",
       0xBF25EB89375A37AD,
       {1, kGroup, kOtherGroup},
       Read::Nothing,
       [] { return SetRelationshipBetweenGroups(kGroup, kOtherGroup), Returned{}; }},
      {"SetPedConfigFlag",
       0x1913FE4CBF41C463,
       {ped, 130, 10},
       Read::Nothing,
       [ped] { return SetPedConfigFlag(ped, 130, 10), Returned{}; }},
      {"SetPedPromptName",
       0x4A48B6E03BABB4AC,
       {ped, Text("Jake")},
       Read::Nothing,
       [ped] { return SetPedPromptName(ped, "Jake"), Returned{}; }},
      {"IsPedDeadOrDying",
       0x3317DEDB88C95038,
       {ped, 12},
       Read::Bool,
       [ped] { return Low(IsPedDeadOrDying(ped, 12)); }},
      {"NativeC8A9481A",
       0xC8A9481A01E63C28,
       {ped, 13},
       Read::Nothing,
       [ped] { return NativeC8A9481A(ped, 13), Returned{}; }},
      {"NativeAEB97D84",
       0xAEB97D84CDF3C00B,
       {ped, 14},
       Read::Nothing,
       [ped] { return NativeAEB97D84(ped, 14), Returned{}; }},

      // -1 travels zero-extended.
      {"TaskStartScenarioInPlace",
       0x524B54361229154F,
       {ped, kScenario, 0x00000000FFFFFFFF, 1, 1, 0, 1},
       Read::Nothing,
       [ped] { return TaskStartScenarioInPlace(ped, kScenario), Returned{}; }},
      // The last three words: 0.0, no entity, and 40000.0 (no final heading) as its pattern.
      {"TaskMoveToCoord",
       0x17F58B88D085DBAC,
       {ped, F(-462.384f), F(2660.993f), F(325.924f), 0x3F800000, 0x00000000FFFFFFFF, 0x3F800000, 0,
        0, 0, 0, 0, 0x471C4000},
       Read::Nothing,
       [ped] { return TaskMoveToCoord(ped, -462.384f, 2660.993f, 325.924f), Returned{}; }},
      {"TaskWanderStandard",
       0xBB9CE077274F6A1B,
       {ped, 0x41200000, 1},
       Read::Nothing,
       [ped] { return TaskWanderStandard(ped), Returned{}; }},

      {"RequestImap",
       0x59767C5A7A9AE6DA,
       {0xEBD216BD},
       Read::Nothing,
       [] { return RequestImap(0xEBD216BD), Returned{}; }},
      {"RemoveImap",
       0x5A3E5CF7B4014B96,
       {0xECBD7ABF},
       Read::Nothing,
       [] { return RemoveImap(0xECBD7ABF), Returned{}; }},
      {"RequestPropset",
       0xF3DE57A46D5585E9,
       {kPropset},
       Read::Nothing,
       [] { return RequestPropset(kPropset), Returned{}; }},
      {"HasPropsetLoaded",
       0x48A88FC684C55FDC,
       {kPropset},
       Read::Bool,
       [] { return Low(HasPropsetLoaded(kPropset)); }},
      // 60.0 and 1200.0 as their 32-bit patterns.
      {"CreatePropset",
       0x899C97A1CCE7D483,
       {kPropset, F(-562.026f), F(2690.778f), F(319.661f), 0, 0x42700000, 0x44960000, 0, 1},
       Read::Low32,
       [] { return Low(CreatePropset(kPropset, -562.026f, 2690.778f, 319.661f)); }},
      {"ReleasePropset",
       0xB1964A83B345B4AB,
       {kPropset},
       Read::Nothing,
       [] { return ReleasePropset(kPropset), Returned{}; }},

      {"RequestMetaPedOutfit",
       0x13154A76CE0CF9AB,
       {kModel, kOutfit},
       Read::Low32,
       [] { return Low(static_cast<uint32_t>(RequestMetaPedOutfit(kModel, kOutfit))); }},
      {"HasMetaPedOutfitLoaded",
       0x610438375E5D1801,
       {0xFFFFFFFB},
       Read::Bool,
       [] { return Low(HasMetaPedOutfitLoaded(kRequest)); }},
      {"ApplyPedMetaPedOutfit",
       0x74F512E29CB717E2,
       {0xFFFFFFFB, ped, 1, 1},
       Read::Nothing,
       [ped] { return ApplyPedMetaPedOutfit(kRequest, ped), Returned{}; }},
      {"ReleaseMetaPedOutfitRequest",
       0x4592B8B9B0EF5F48,
       {0xFFFFFFFB},
       Read::Nothing,
       [] { return ReleaseMetaPedOutfitRequest(kRequest), Returned{}; }},

      {"PlayAmbientSpeech",
       0x8E04FEDD28D42462,
       {ped, Address(&gSpeech)},
       Read::Nothing,
       [ped] { return PlayAmbientSpeech(ped, &gSpeech), Returned{}; }},
      {"IsAnySpeechPlaying",
       0x729072355FA39EC9,
       {ped},
       Read::Bool,
       [ped] { return Low(IsAnySpeechPlaying(ped)); }},

      {"PromptGetGroupIdForTargetEntity",
       0xB796970BD125FCE8,
       {ped},
       Read::Low32,
       [ped] { return Low(static_cast<uint32_t>(PromptGetGroupIdForTargetEntity(ped))); }},
      {"PromptRegisterBegin",
       0x04F97DE45A519419,
       {},
       Read::Low32,
       [] { return Low(PromptRegisterBegin()); }},
      {"PromptSetGroup",
       0x2F11D3A254169EA4,
       {kPrompt, 0x00511234, 15},
       Read::Nothing,
       [] { return PromptSetGroup(kPrompt, 0x00511234, 15), Returned{}; }},
      {"NativeF4A5C450",
       0xF4A5C4509BF923B1,
       {kPrompt, 16},
       Read::Nothing,
       [] { return NativeF4A5C450(kPrompt, 16), Returned{}; }},
      {"CreateVarString",
       0xFA925AC00EB830B9,
       {10, Text("LITERAL_STRING"), Text("Chat")},
       Read::WholeWord,
       [] {
         gGameText = CreateVarString(10, "LITERAL_STRING", "Chat");
         return Returned{gGameText.word, 0, 0};
       }},
      // The game text goes on as the whole word CreateVarString gave, upper half included.
      {"PromptSetText",
       0x5DD02A8318420DD7,
       {kPrompt, gGameText.word},
       Read::Nothing,
       [] { return PromptSetText(kPrompt, gGameText), Returned{}; }},
      {"PromptSetControlAction",
       0xB5352B7494A08258,
       {kPrompt, kControl},
       Read::Nothing,
       [] { return PromptSetControlAction(kPrompt, kControl), Returned{}; }},
      {"NativeCA24F528",
       0xCA24F528D0D16289,
       {kPrompt, 17},
       Read::Nothing,
       [] { return NativeCA24F528(kPrompt, 17), Returned{}; }},
      {"PromptSetHoldMode",
       0x94073D5CA3F16B7B,
       {kPrompt, 700},
       Read::Nothing,
       [] { return PromptSetHoldMode(kPrompt, 700), Returned{}; }},
      {"PromptSetEnabled",
       0x8A0FB4D03A630D21,
       {kPrompt, 1},
       Read::Nothing,
       [] { return PromptSetEnabled(kPrompt, true), Returned{}; }},
      {"PromptSetEnabled",
       0x8A0FB4D03A630D21,
       {kPrompt, 0},
       Read::Nothing,
       [] { return PromptSetEnabled(kPrompt, false), Returned{}; }},
      {"PromptSetVisible",
       0x71215ACCFDE075EE,
       {kPrompt, 18},
       Read::Nothing,
       [] { return PromptSetVisible(kPrompt, 18), Returned{}; }},
      {"PromptRegisterEnd",
       0xF7AA2696A22AD8B9,
       {kPrompt},
       Read::Nothing,
       [] { return PromptRegisterEnd(kPrompt), Returned{}; }},
      {"PromptIsValid",
       0x347469FBDD1589A9,
       {kPrompt},
       Read::Bool,
       [] { return Low(PromptIsValid(kPrompt)); }},
      // Leading zero digits again.
      {"PromptDelete",
       0x00EDE88D4D13CF59,
       {kPrompt},
       Read::Nothing,
       [] { return PromptDelete(kPrompt), Returned{}; }},
      {"PromptHasHoldModeCompleted",
       0xE0F65F0640EF0617,
       {kPrompt},
       Read::Bool,
       [] { return Low(PromptHasHoldModeCompleted(kPrompt)); }},
      {"PromptDisablePromptsThisFrame",
       0xF1622CE88A1946FB,
       {},
       Read::Nothing,
       [] { return PromptDisablePromptsThisFrame(), Returned{}; }},
      {"PromptDisablePromptTypeThisFrame",
       0xFC094EF26DD153FA,
       {8},
       Read::Nothing,
       [] { return PromptDisablePromptTypeThisFrame(8), Returned{}; }},

      {"GetClockHours", 0xC82CF208C2B19199, {}, Read::Low32, [] { return Low(GetClockHours()); }},
      {"GetClockMinutes",
       0x4E162231B823DBBF,
       {},
       Read::Low32,
       [] { return Low(GetClockMinutes()); }},
      {"GetCurrentLanguage",
       0xDB917DA5C6835FCC,
       {},
       Read::Low32,
       [] { return Low(GetCurrentLanguage()); }},

      {"SetEntityAsMissionEntity",
       0xDC19C288082E586E,
       {ped, 1, 0},
       Read::Nothing,
       [ped] { return SetEntityAsMissionEntity(ped, true, false), Returned{}; }},
      {"DeletePed",
       0xCC0EF140F99365C5,
       {Address(&gDoomedPed.handle)},
       Read::Nothing,
       [] { return DeletePed(&gDoomedPed.handle), Returned{}; }},
      {"DeleteObject",
       0x931914268722C263,
       {Address(&gDoomedObject.handle)},
       Read::Nothing,
       [] { return DeleteObject(&gDoomedObject.handle), Returned{}; }},
      {"DeletePropset",
       0x58AC173A55D9D7B4,
       {0x5A, 1, 0},
       Read::Nothing,
       [] { return DeletePropset(0x5A, true, false), Returned{}; }},
  };
}

// What the entry point should have returned, given the answer words the stand-in wrote.
Returned Expected(Read read, const std::array<uint64_t, 3>& answer) {
  // Keeps the low 32 bits of one answer word: 0xA5A5A5A53F800000 becomes 0x3F800000. Garbage in
  // the upper half thus never becomes part of the expected value.
  auto low = [&answer](int i) { return static_cast<uint64_t>(static_cast<uint32_t>(answer[i])); };
  switch (read) {
    // A float needs no case of its own, because the row has already turned its result into bits.
    case Read::Low32:
    case Read::FloatBits:
      return {low(0), 0, 0};
    case Read::Bool:
      // The whole low half decides, not its lowest byte: 0x0000000000000100 gives 1, while
      // 0x0000000100000000 gives 0.
      return {low(0) != 0 ? 1u : 0u, 0, 0};
    case Read::Position:
      // A position fills three answer words with one float each, not packed two to a word.
      return {low(0), low(1), low(2)};
    case Read::WholeWord:
      // The one kind of result whose upper half belongs to the value.
      return {answer[0], 0, 0};
    case Read::Nothing:
      break;
  }
  // All zeros, whatever the answer words hold: an entry point without a result has nothing to
  // compare.
  return {};
}

// Returns an empty string when the call pushed what the row lists, and otherwise describes the
// first difference only. The arguments are the recorded event and the words of its row.
std::string WordsDiffer(const sim::Event& event, const std::vector<expect::Arg>& words) {
  // The counts are compared first because the loop indexes event.args by the positions of words.
  // With fewer words pushed than expected it would read past the end.
  if (event.args.size() != words.size()) {
    return std::to_string(event.args.size()) + " words pushed, expected " +
           std::to_string(words.size());
  }
  for (size_t i = 0; i < words.size(); ++i) {
    // Texts are compared by content, not by address: equal string literals in two places need not
    // share one, so the pointer itself proves nothing.
    if (words[i].isText) {
      // The index is checked first, so a text missing from the record is reported as a difference
      // instead of being read out of range.
      if (i >= event.texts.size() || event.texts[i] != words[i].text) {
        return "word " + std::to_string(i) + " does not point to \"" + words[i].text + "\"";
      }
    } else if (event.args[i] != words[i].word) {
      // The longest message takes 76 characters, with a 20-digit index and two 16-digit words, so
      // 96 leaves room for it and the closing zero.
      char text[96];
      // The casts are for %llx, which needs an unsigned long long; on some platforms uint64_t is a
      // different type.
      std::snprintf(text, sizeof text, "word %zu is 0x%016llx, expected 0x%016llx", i,
                    static_cast<unsigned long long>(event.args[i]),
                    static_cast<unsigned long long>(words[i].word));
      return text;
    }
  }
  return "";
}

class NativesTest : public BareSimTest {
 protected:
  void SetUp() override {
    BareSimTest::SetUp();
    gPed = World().AddPed(0x62F7C1B3, sim::Vec3{-561.807f, 2688.073f, 319.578f}, 19.772f);
    gTargetVariable = 0;
    gDoomedPed = HandleSlot{World().AddPed(0x62F7C1B3, sim::Vec3{}), 0};
    gDoomedObject = HandleSlot{World().AddObject(kObjectModel, sim::Vec3{}), 0};
    gGameText = VarString{0};
    gSpeech = SpeechParams{};
    gSpeech.lineName = "GREET_GENERAL_FAMILIAR";
    // Neither the default hour nor English: an answer read from the wrong word shows.
    World().SetClock(21, 47);
    World().SetLanguage(11);
  }
};

TEST_F(NativesTest, EveryEntryPointPushesItsHashAndWordsAndReadsItsResult) {
  std::vector<Returned> returned;
  RegisterScript([&returned] {
    for (const Row& row : Catalogue()) returned.push_back(row.call());
  });
  RunFrames(1);

  std::vector<Row> rows = Catalogue();
  std::set<uint64_t> covered;
  for (const Row& row : rows) covered.insert(row.hash);
  EXPECT_EQ(covered.size(), 68u)
      << "every native of the catalogue, once at least, but the weather's (its own test below)";

  std::vector<size_t> calls = Rec().NativesBetween(sim::Recorder::npos, Rec().Size());
  ASSERT_EQ(calls.size(), rows.size()) << "one invocation per entry point call";
  ASSERT_EQ(returned.size(), rows.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    const sim::Event& event = Rec()[calls[k]];
    SCOPED_TRACE(rows[k].name);
    EXPECT_EQ(event.hash, rows[k].hash) << Dump(calls[k], 2);
    std::string difference = WordsDiffer(event, rows[k].words);
    EXPECT_EQ(difference, "") << Dump(calls[k], 2);
    EXPECT_EQ(returned[k], Expected(rows[k].read, event.result)) << Dump(calls[k], 2);
  }
}

// The token the stand-in hands out has a non-zero upper half; cutting it to 32 bits would give
// PromptSetText a word the game never issued.
TEST_F(NativesTest, GameTextTravelsOnAsTheWholeWord) {
  Prompt prompt = 0;
  RegisterScript([&prompt] {
    prompt = PromptRegisterBegin();
    // The argument is evaluated before the call, so CreateVarString runs first and its result goes
    // straight on without being stored.
    PromptSetText(prompt, CreateVarString(10, "LITERAL_STRING", "Flirt"));
  });
  RunFrames(1);
  size_t made = Rec().Next("CreateVarString", 0);
  size_t set = Rec().Next("PromptSetText", 0);
  ASSERT_NE(set, sim::Recorder::npos);
  uint64_t token = Rec()[made].result[0];
  // A condition of the test itself: with an empty upper half, a token cut to 32 bits would equal
  // the whole one and the comparison below would prove nothing.
  ASSERT_NE(token >> 32, 0u) << "the stand-in must test the upper half";
  // Word 0 is the prompt and word 1 the text. at() throws if the call pushed fewer words.
  EXPECT_EQ(Rec()[set].args.at(1), token);
  // The token must also lead back to its text, not just match as a number.
  EXPECT_EQ(World().FindPrompt(prompt)->text, "Flirt");
}

// The stand-in puts non-zero bytes above each float; only the low halves are the position.
TEST_F(NativesTest, CoordinatesComeFromTheLowHalvesOfThreeWords) {
  // Three different values, two of them negative, so exchanged axes or a lost sign would show.
  Entity object = World().AddObject(0x4D49B02E, sim::Vec3{-550.842f, 2706.498f, -322.447f});
  Vector3 read{};
  RegisterScript([&read, object] { read = GetEntityCoords(object, 1, 1); });
  RunFrames(1);
  size_t call = Rec().Next("GetEntityCoords", 0);
  ASSERT_NE(call, sim::Recorder::npos);
  // If an upper half were zero, reading the whole word would give the same bits, and the test
  // could not tell the two apart.
  for (uint64_t word : Rec()[call].result) ASSERT_NE(word >> 32, 0u);
  // Exact equality is meant: the floats travel as bit patterns and no arithmetic touches them.
  EXPECT_EQ(read.x, -550.842f);
  EXPECT_EQ(read.y, 2706.498f);
  EXPECT_EQ(read.z, -322.447f);
}

// Deleting reads the handle through the slot and zeroes the whole word; an entity of the other
// kind, or a handle already gone, is left as it is, and so is its slot.
TEST_F(NativesTest, DeletingZeroesTheSlotOfAnEntityOfItsKindOnly) {
  const Entity object = World().AddObject(kObjectModel, sim::Vec3{});
  HandleSlot ped{gPed, 0};
  // An object's handle given to DeletePed, the case of the wrong kind.
  HandleSlot objectAsPed{object, 0};
  HandleSlot objectSlot{object, 0};
  // The same handle as in ped but in a slot of its own, so zeroing the first slot leaves this one
  // holding a handle that is gone.
  HandleSlot stale{gPed, 0};
  // The order matters. The object must still exist when DeletePed is tried on it, or that would
  // test a missing entity and not a wrong kind; the stale handle must come after the ped's own
  // deletion.
  RegisterScript([&] {
    DeletePed(&objectAsPed.handle);
    DeletePed(&ped.handle);
    DeleteObject(&objectSlot.handle);
    DeletePed(&stale.handle);
  });
  RunFrames(1);
  EXPECT_EQ(objectAsPed.handle, object) << "DeletePed of an object";
  EXPECT_EQ(ped.handle, 0u);
  EXPECT_EQ(objectSlot.handle, 0u);
  EXPECT_EQ(stale.handle, gPed) << "a handle already deleted";
  EXPECT_TRUE(World().Get(gPed).deleted);
  EXPECT_TRUE(World().Get(object).deleted);
  // Four calls but two deletions: the wrong kind and the stale handle do not count.
  EXPECT_EQ(World().Deletions(), 2);
}

// The weather comes back through three pointers, each of which the stand-in writes as a whole
// word with garbage above the value: each must be an aligned word of its own, and only its low
// half read. The hashes are the game's names RAIN and THUNDERSTORM.
TEST_F(NativesTest, TheWeatherIsReadThroughThreeWordsOfItsOwn) {
  World().SetWeatherTurning(0x54A69840, 0x7C1C4A13, 0.375f);
  WeatherState weather{};
  RegisterScript([&weather] { weather = GetCurrentWeatherState(); });
  RunFrames(1);
  size_t call = Rec().Next("GetCurrentWeatherState", 0);
  ASSERT_NE(call, sim::Recorder::npos);
  EXPECT_EQ(Rec()[call].hash, 0x0AC679B2342F14F2u);
  const std::vector<uint64_t>& words = Rec()[call].args;
  ASSERT_EQ(words.size(), 3u);
  for (size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(words[i] % 8, 0u) << "pointer " << i << " is not 8-byte aligned";
    for (size_t k = i + 1; k < words.size(); ++k) {
      const uint64_t apart = words[i] > words[k] ? words[i] - words[k] : words[k] - words[i];
      EXPECT_GE(apart, 8u) << "pointers " << i << " and " << k << " share a word";
    }
  }
  EXPECT_EQ(weather.type, 0x54A69840u);
  EXPECT_EQ(weather.nextType, 0x7C1C4A13u);
  EXPECT_EQ(weather.nextTypeShare, 0.375f);
}

// A game that keeps what is not a script's own: an entity deleted before it was marked stays,
// and so does its slot; marked, it goes.
TEST_F(NativesTest, AGameThatKeepsItsOwnDeletesOnlyWhatWasMarked) {
  // Switched on before the script runs, so that it already holds for the first DeletePed.
  World().SetDeletionNeedsMissionEntity(true);
  HandleSlot unmarked{gPed, 0};
  // Both slots name the same ped. Only the marking between the two deletions differs, so it alone
  // explains the different outcome.
  HandleSlot marked{gPed, 0};
  RegisterScript([&] {
    DeletePed(&unmarked.handle);
    // Without this step the second DeletePed would be refused like the first, and its slot would
    // keep the handle.
    SetEntityAsMissionEntity(gPed, true, true);
    DeletePed(&marked.handle);
  });
  RunFrames(1);
  EXPECT_EQ(unmarked.handle, gPed) << "deleted before it was the script's own";
  EXPECT_EQ(marked.handle, 0u);
  EXPECT_TRUE(World().Get(gPed).deleted);
  // One, not two: the refused attempt is not counted.
  EXPECT_EQ(World().Deletions(), 1);
}

// The target comes back through the variable; the answer word stays garbage and must not leak
// into it.
TEST_F(NativesTest, TargetIsReadThroughTheEntityVariable) {
  World().SetTarget(gPed);
  // Starts as neither zero nor the ped's handle, so a variable that was never written cannot pass
  // the check at the end.
  Entity target = 0x5555;
  RegisterScript([&target] { GetPlayerTargetEntity(PlayerId(), &target); });
  RunFrames(1);
  size_t call = Rec().Next("GetPlayerTargetEntity", 0);
  ASSERT_NE(call, sim::Recorder::npos);
  // The native must get the address of the caller's own variable; a temporary copy inside the
  // entry point would leave this one unchanged or show another address.
  EXPECT_EQ(Rec()[call].args.at(1), Address(&target));
  EXPECT_EQ(target, gPed);
}

// True is any non-zero low half, whatever its lowest byte; an upper half alone is false. Every
// boolean native reads its answer the same way.
TEST_F(NativesTest, BooleanResultsLookOnlyAtTheLowThirtyTwoBits) {
  struct Answer {
    uint64_t word;
    bool expected;
  };
  // 0x100 and 0x01000000 have a zero lowest byte, so a result read as one byte would come out
  // false. 0xA5A5A5A580000000 has only the top bit of its low half set. The two words with nothing
  // but an upper half catch a test of all 64 bits.
  const Answer answers[] = {
      {0x0000000000000001, true},  {0x0000000000000100, true},  {0x0000000001000000, true},
      {0xA5A5A5A580000000, true},  {0x00000000FFFFFFFF, true},  {0xFFFFFFFF00000000, false},
      {0x0000000100000000, false}, {0x0000000000000000, false},
  };
  struct BoolNative {
    const char* name;
    std::function<bool()> call;
  };
  // The arguments do not matter here, because each of these natives is overridden below to answer
  // with the chosen word.
  const BoolNative natives[] = {
      {"IsPlayerTargetingAnything", [] { return IsPlayerTargetingAnything(0); }},
      {"DoesEntityExist", [] { return DoesEntityExist(gPed); }},
      {"IsEntityDead", [] { return IsEntityDead(gPed); }},
      {"IsModelValid", [] { return IsModelValid(kModel); }},
      {"HasModelLoaded", [] { return HasModelLoaded(kModel); }},
      {"IsPedDeadOrDying", [] { return IsPedDeadOrDying(gPed, 1); }},
      {"HasPropsetLoaded", [] { return HasPropsetLoaded(kPropset); }},
      {"HasMetaPedOutfitLoaded", [] { return HasMetaPedOutfitLoaded(kRequest); }},
      {"IsAnySpeechPlaying", [] { return IsAnySpeechPlaying(gPed); }},
      {"PromptIsValid", [] { return PromptIsValid(kPrompt); }},
      {"PromptHasHoldModeCompleted", [] { return PromptHasHoldModeCompleted(kPrompt); }},
  };
  // Shared by reference between the overrides and the script, so one override per native serves
  // all the answers.
  uint64_t answering = 0;
  for (const BoolNative& native : natives) {
    World().SetOverride(native.name, [&answering](sim::NativeCall& c) { c.ReturnWord(answering); });
  }
  std::vector<bool> seen;
  RegisterScript([&] {
    for (const BoolNative& native : natives) {
      for (const Answer& answer : answers) {
        // Set just before the call, since the override reads it at the moment the native is
        // invoked.
        answering = answer.word;
        seen.push_back(native.call());
      }
    }
  });
  RunFrames(1);
  // Eleven natives times eight answers make 88 results. A wrong count stops the test before seen
  // is indexed below.
  ASSERT_EQ(seen.size(), std::size(natives) * std::size(answers));
  // Runs through the results in the order the script stored them, so these loops must nest the
  // same way: natives outside, answers inside.
  size_t k = 0;
  for (const BoolNative& native : natives) {
    for (const Answer& answer : answers) {
      EXPECT_EQ(seen[k++], answer.expected)
          << native.name << " answered 0x" << std::hex << answer.word;
    }
  }
}

}  // namespace
