/*
 * Holds the table of natives and the lookups over it. Each row ties a hash to a name, a string of
 * argument codes and a result kind, and the other functions derive their answers from those rows
 * alone. Both searches hand out pointers into the constant table, which stay valid for the whole
 * run and are never freed. One search reports a miss as nullptr, and HashOf builds on the search
 * by name but stops the program instead.
 */
#include "sim/catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace sim {

// The argument string is read by position: character i describes word i of the call, and its
// length is the expected word count. "hfffbbbb" therefore means one handle, three floats and four
// BOOLs, eight words in all. Case matters, since h is a handle and H a hash. kNativeCount must
// change together with the rows: one row too many does not compile, while one too few leaves a
// zeroed entry whose null name would reach strcmp.
const NativeInfo kNatives[kNativeCount] = {
    {0x217E9DC48139933D, "PlayerId", "", Result::Handle},
    {0x096275889B8E0EE0, "PlayerPedId", "", Result::Handle},
    {0x4605C66E0F935F83, "IsPlayerTargetingAnything", "h", Result::Bool},
    {0xAE663DDD99C8A670, "GetPlayerTargetEntity", "he", Result::None},
    {0x94A3C1B804D291EC, "Native94A3C1B8", "hbbbb", Result::None},
    {0xD42BD6EB2E0F1677, "DoesEntityExist", "h", Result::Bool},
    {0xDA76A9F39210D365, "GetEntityModel", "h", Result::Hash},
    {0x7D5B1F88E7504BBA, "IsEntityDead", "h", Result::Bool},
    {0xA86D5F069399F44D, "GetEntityCoords", "hbb", Result::Vector3},
    {0x0BE7F4E3CDBAFB28, "GetDistanceBetweenCoords", "ffffffb", Result::Float},
    {0x06843DA7060A026B, "SetEntityCoords", "hfffbbbb", Result::None},
    {0xCF2B9C0645C4651B, "SetEntityHeading", "hf", Result::None},
    {0x9CC8314DFEDE441E, "SetEntityRotation", "hfffib", Result::None},
    {0x9587913B9E772D29, "PlaceEntityOnGroundProperly", "hb", Result::None},
    {0xDC19C288082E586E, "SetEntityAsMissionEntity", "hbb", Result::None},
    {0xCC0EF140F99365C5, "DeletePed", "e", Result::None},
    {0x931914268722C263, "DeleteObject", "e", Result::None},
    {0xFD340785ADF8CFB7, "GetHashKey", "t", Result::Hash},
    {0x392C8D8E07B70EFC, "IsModelValid", "H", Result::Bool},
    {0xFA28FE3A6246FC30, "RequestModel", "Hb", Result::None},
    {0x1283B8B89DD5D1B6, "HasModelLoaded", "H", Result::Bool},
    {0x4AD96EF928BD4F9A, "SetModelAsNoLongerNeeded", "H", Result::None},
    {0xD49F9B0955C367DE, "CreatePed", "Hffffbbbb", Result::Handle},
    {0x509D5878EB39E842, "CreateObject", "Hfffbbbbb", Result::Handle},
    {0xC80A74AC829DDD92, "SetPedRelationshipGroupHash", "hH", Result::None},
    {0x7DBDD04862D95F04, "GetPedRelationshipGroupHash", "h", Result::Hash},
    {0xBF25EB89375A37AD, "SetRelationshipBetweenGroups", "iHH", Result::None},
    {0x1913FE4CBF41C463, "SetPedConfigFlag", "hib", Result::None},
    {0x4A48B6E03BABB4AC, "SetPedPromptName", "ht", Result::None},
    {0x3317DEDB88C95038, "IsPedDeadOrDying", "hb", Result::Bool},
    {0xC8A9481A01E63C28, "NativeC8A9481A", "hi", Result::None},
    {0xAEB97D84CDF3C00B, "NativeAEB97D84", "hb", Result::None},
    {0x524B54361229154F, "TaskStartScenarioInPlace", "hHibHfb", Result::None},
    {0x17F58B88D085DBAC, "TaskMoveToCoord", "hffffififffhf", Result::None},
    {0xBB9CE077274F6A1B, "TaskWanderStandard", "hfi", Result::None},
    {0x59767C5A7A9AE6DA, "RequestImap", "H", Result::None},
    {0x5A3E5CF7B4014B96, "RemoveImap", "H", Result::None},
    {0xF3DE57A46D5585E9, "RequestPropset", "H", Result::None},
    {0x48A88FC684C55FDC, "HasPropsetLoaded", "H", Result::Bool},
    {0x899C97A1CCE7D483, "CreatePropset", "Hfffiffbb", Result::Handle},
    {0x58AC173A55D9D7B4, "DeletePropset", "hbb", Result::None},
    {0xB1964A83B345B4AB, "ReleasePropset", "H", Result::None},
    {0x13154A76CE0CF9AB, "RequestMetaPedOutfit", "HH", Result::Int},
    {0x610438375E5D1801, "HasMetaPedOutfitLoaded", "i", Result::Bool},
    {0x74F512E29CB717E2, "ApplyPedMetaPedOutfit", "ihbb", Result::None},
    {0x4592B8B9B0EF5F48, "ReleaseMetaPedOutfitRequest", "i", Result::None},
    {0x8E04FEDD28D42462, "PlayAmbientSpeech", "hs", Result::None},
    {0x729072355FA39EC9, "IsAnySpeechPlaying", "h", Result::Bool},
    {0xB796970BD125FCE8, "PromptGetGroupIdForTargetEntity", "h", Result::Int},
    {0x04F97DE45A519419, "PromptRegisterBegin", "", Result::Handle},
    {0x2F11D3A254169EA4, "PromptSetGroup", "hii", Result::None},
    {0xF4A5C4509BF923B1, "NativeF4A5C450", "hi", Result::None},
    {0xFA925AC00EB830B9, "CreateVarString", "itt", Result::VarString},
    {0x5DD02A8318420DD7, "PromptSetText", "hv", Result::None},
    {0xB5352B7494A08258, "PromptSetControlAction", "hH", Result::None},
    {0xCA24F528D0D16289, "NativeCA24F528", "hi", Result::None},
    {0x94073D5CA3F16B7B, "PromptSetHoldMode", "hi", Result::None},
    {0x8A0FB4D03A630D21, "PromptSetEnabled", "hb", Result::None},
    {0x71215ACCFDE075EE, "PromptSetVisible", "hb", Result::None},
    {0xF7AA2696A22AD8B9, "PromptRegisterEnd", "h", Result::None},
    {0x347469FBDD1589A9, "PromptIsValid", "h", Result::Bool},
    {0x00EDE88D4D13CF59, "PromptDelete", "h", Result::None},
    {0xE0F65F0640EF0617, "PromptHasHoldModeCompleted", "h", Result::Bool},
    {0xF1622CE88A1946FB, "PromptDisablePromptsThisFrame", "", Result::None},
    {0xFC094EF26DD153FA, "PromptDisablePromptTypeThisFrame", "i", Result::None},
    {0xC82CF208C2B19199, "GetClockHours", "", Result::Int},
    {0x4E162231B823DBBF, "GetClockMinutes", "", Result::Int},
    {0x0AC679B2342F14F2, "GetCurrentWeatherState", "www", Result::None},
    {0xDB917DA5C6835FCC, "GetCurrentLanguage", "", Result::Int},
    {0xA1253A3C870B6843, "SetDebugTextScale", "ff", Result::None},
    {0x16FA5CE47F184F1E, "SetDebugTextColor", "iiii", Result::None},
    {0x16794E044C9EFB58, "DrawDebugText", "vff", Result::None},
};

// A linear scan in table order, so if two rows shared a hash the first would win. Callers must
// handle nullptr, as the event formatter does by printing the bare hash and words.
const NativeInfo* FindNative(uint64_t hash) {
  for (const NativeInfo& info : kNatives) {
    if (info.hash == hash) return &info;
  }
  return nullptr;
}

// The match is exact and case-sensitive, and name must not be null because it goes straight to
// strcmp.
const NativeInfo* FindNative(const char* name) {
  for (const NativeInfo& info : kNatives) {
    if (std::strcmp(info.name, name) == 0) return &info;
  }
  return nullptr;
}

// Every uint64_t could pass for a hash, so there is no return value left to signal failure, and an
// unknown name ends the process. Use FindNative when a name may legitimately be absent.
uint64_t HashOf(const char* name) {
  const NativeInfo* info = FindNative(name);
  if (info == nullptr) {
    std::fprintf(stderr, "sim: no native named %s in the catalogue\n", name);
    std::abort();
  }
  return info->hash;
}

// Relies on one code character per pushed word: "" gives 0 and "hbb" gives 3. A Vector3 argument
// has no code of its own; coordinates are written as separate f words.
size_t ArgCount(const NativeInfo& info) { return std::strlen(info.args); }

}  // namespace sim
