#include "game/natives.h"

#include <cstring>

#include "game/invoke.h"

using invoke::Call;

// Player and targeting
Player PlayerId() { return invoke::U32(Call(0x217E9DC48139933D)); }
Ped PlayerPedId() { return invoke::U32(Call(0x096275889B8E0EE0)); }
bool IsPlayerTargetingAnything(Player player) {
  return invoke::Bool(Call(0x4605C66E0F935F83, player));
}
// The native's own boolean result says little; the entity written through the pointer is
// what counts, so the result word is left unread.
void GetPlayerTargetEntity(Player player, Entity* target) {
  // The address itself is pushed, and the game may write 8 bytes there, so target should point at
  // the handle of a HandleSlot and not at a bare 32-bit variable.
  Call(0xAE663DDD99C8A670, player, target);
}
void Native94A3C1B8(Ped ped) { Call(0x94A3C1B804D291EC, ped, 0, 0, 1, 1); }

// Entities
bool DoesEntityExist(Entity entity) { return invoke::Bool(Call(0xD42BD6EB2E0F1677, entity)); }
Hash GetEntityModel(Entity entity) { return invoke::U32(Call(0xDA76A9F39210D365, entity)); }
bool IsEntityDead(Entity entity) { return invoke::Bool(Call(0x7D5B1F88E7504BBA, entity)); }
Vector3 GetEntityCoords(Entity entity, int32_t alive, int32_t realCoords) {
  // Position reads three result words, one float from the low half of each; the words are not
  // packed floats.
  return invoke::Position(Call(0xA86D5F069399F44D, entity, alive, realCoords));
}
float GetDistanceBetweenCoords(float x1, float y1, float z1, float x2, float y2, float z2) {
  // The six coordinates travel as float bits, but the last argument is the integer 1; written as
  // 1.0f it would go out as 0x3F800000.
  return invoke::Float(Call(0x0BE7F4E3CDBAFB28, x1, y1, z1, x2, y2, z2, 1));
}
void SetEntityCoords(Entity entity, float x, float y, float z, int32_t xAxis, int32_t yAxis,
                     int32_t zAxis, int32_t clearArea) {
  Call(0x06843DA7060A026B, entity, x, y, z, xAxis, yAxis, zAxis, clearArea);
}
void SetEntityHeading(Entity entity, float heading) { Call(0xCF2B9C0645C4651B, entity, heading); }
void SetEntityRotation(Entity entity, float pitch, float roll, float yaw, int32_t order,
                       int32_t p5) {
  Call(0x9CC8314DFEDE441E, entity, pitch, roll, yaw, order, p5);
}
void PlaceEntityOnGroundProperly(Entity entity, int32_t p1) {
  Call(0x9587913B9E772D29, entity, p1);
}
void SetEntityAsMissionEntity(Entity entity, bool scriptHostObject, bool grabFromOtherScript) {
  Call(0xDC19C288082E586E, entity, scriptHostObject, grabFromOtherScript);
}
// DeletePed and DeleteObject take the handle by address, unlike the other entity calls. Passing
// the address of a copy would leave the caller's own handle holding the old value.
void DeletePed(Ped* ped) { Call(0xCC0EF140F99365C5, ped); }
void DeleteObject(Entity* object) { Call(0x931914268722C263, object); }

// Models and spawning
Hash GetHashKey(const char* name) { return invoke::U32(Call(0xFD340785ADF8CFB7, name)); }
bool IsModelValid(Hash model) { return invoke::Bool(Call(0x392C8D8E07B70EFC, model)); }
// Loading takes time: request the model, poll HasModelLoaded until it is true, create the ped or
// object, then let the model go with SetModelAsNoLongerNeeded.
void RequestModel(Hash model, int32_t p1) { Call(0xFA28FE3A6246FC30, model, p1); }
bool HasModelLoaded(Hash model) { return invoke::Bool(Call(0x1283B8B89DD5D1B6, model)); }
void SetModelAsNoLongerNeeded(Hash model) { Call(0x4AD96EF928BD4F9A, model); }
Ped CreatePed(Hash model, float x, float y, float z, float heading) {
  // A result of 0 means no ped was created, so check it before using the handle.
  return invoke::U32(Call(0xD49F9B0955C367DE, model, x, y, z, heading, 0, 0, 0, 0));
}
Entity CreateObject(Hash model, float x, float y, float z) {
  return invoke::U32(Call(0x509D5878EB39E842, model, x, y, z, 1, 0, 1, 0, 0));
}

// Peds and relationships
void SetPedRelationshipGroupHash(Ped ped, Hash group) { Call(0xC80A74AC829DDD92, ped, group); }
Hash GetPedRelationshipGroupHash(Ped ped) { return invoke::U32(Call(0x7DBDD04862D95F04, ped)); }
void SetRelationshipBetweenGroups(Hash group, Hash otherGroup) {
  // The fixed 1 goes out ahead of both groups, so the word order differs from this function's
  // parameter order.
  Call(0xBF25EB89375A37AD, 1, group, otherGroup);
}
void SetPedConfigFlag(Ped ped, int32_t flag, int32_t value) {
  Call(0x1913FE4CBF41C463, ped, flag, value);
}
void SetPedPromptName(Ped ped, const char* name) { Call(0x4A48B6E03BABB4AC, ped, name); }
bool IsPedDeadOrDying(Ped ped, int32_t p1) {
  return invoke::Bool(Call(0x3317DEDB88C95038, ped, p1));
}
void NativeC8A9481A(Ped ped, int32_t p1) { Call(0xC8A9481A01E63C28, ped, p1); }
void NativeAEB97D84(Ped ped, int32_t p1) { Call(0xAEB97D84CDF3C00B, ped, p1); }

// Tasks and scenarios
void TaskStartScenarioInPlace(Ped ped, Hash scenario) {
  // The -1 is a 32-bit integer and travels as 0x00000000FFFFFFFF, not sign-extended to 64 bits.
  Call(0x524B54361229154F, ped, scenario, -1, 1, 1, 0, 1);
}
// The game reads thirteen words here whatever a caller means to say: words left unpushed are
// whatever an earlier call left in the host's argument slots, a stray entity to follow or a
// stray final heading. So all thirteen go out: no entity, and 40000, the game's own value for
// "no final heading". The floats the walk does not use are pushed as 0.0, the same bits as 0.
void TaskMoveToCoord(Ped ped, float x, float y, float z) {
  constexpr Entity kNoEntity = 0;
  // This must stay a float: 40000.0f is pushed as 0x471C4000, while an integer 40000 would be
  // 0x9C40 and read back as a tiny fraction.
  constexpr float kNoFinalHeading = 40000.0f;
  Call(0x17F58B88D085DBAC, ped, x, y, z, 1.0f, -1, 1.0f, 0, 0.0f, 0.0f, 0.0f, kNoEntity,
       kNoFinalHeading);
}
void TaskWanderStandard(Ped ped) { Call(0xBB9CE077274F6A1B, ped, 10.0f, 1); }

// Map data layers and prop sets
void RequestImap(Hash layer) { Call(0x59767C5A7A9AE6DA, layer); }
void RemoveImap(Hash layer) { Call(0x5A3E5CF7B4014B96, layer); }
void RequestPropset(Hash propset) { Call(0xF3DE57A46D5585E9, propset); }
bool HasPropsetLoaded(Hash propset) { return invoke::Bool(Call(0x48A88FC684C55FDC, propset)); }
// The returned handle names this one placed set and is what DeletePropset takes; requesting,
// polling and releasing go by the propset's hash instead.
uint32_t CreatePropset(Hash propset, float x, float y, float z) {
  return invoke::U32(Call(0x899C97A1CCE7D483, propset, x, y, z, 0, 60.0f, 1200.0f, 0, 1));
}
void ReleasePropset(Hash propset) { Call(0xB1964A83B345B4AB, propset); }
void DeletePropset(uint32_t propset, bool p1, bool p2) {
  Call(0x58AC173A55D9D7B4, propset, p1, p2);
}

// Outfits
int32_t RequestMetaPedOutfit(Hash model, Hash outfit) {
  // The result is a request id, not a hash. It is polled with HasMetaPedOutfitLoaded, applied to a
  // ped once loaded, and finally given to ReleaseMetaPedOutfitRequest.
  return invoke::I32(Call(0x13154A76CE0CF9AB, model, outfit));
}
bool HasMetaPedOutfitLoaded(int32_t request) {
  return invoke::Bool(Call(0x610438375E5D1801, request));
}
void ApplyPedMetaPedOutfit(int32_t request, Ped ped) {
  Call(0x74F512E29CB717E2, request, ped, 1, 1);
}
void ReleaseMetaPedOutfitRequest(int32_t request) { Call(0x4592B8B9B0EF5F48, request); }

// Speech
void PlayAmbientSpeech(Ped speaker, SpeechParams* params) {
  // Only the address of params is pushed, so the structure must stay alive and filled in for the
  // whole call.
  Call(0x8E04FEDD28D42462, speaker, params);
}
bool IsAnySpeechPlaying(Ped ped) { return invoke::Bool(Call(0x729072355FA39EC9, ped)); }

// Prompts
int32_t PromptGetGroupIdForTargetEntity(Entity entity) {
  return invoke::I32(Call(0xB796970BD125FCE8, entity));
}
// Starts a registration: the handle returned here goes to the setters for text, control, hold and
// group, and PromptRegisterEnd completes it.
Prompt PromptRegisterBegin() { return invoke::U32(Call(0x04F97DE45A519419)); }
void PromptSetGroup(Prompt prompt, int32_t group, int32_t tab) {
  Call(0x2F11D3A254169EA4, prompt, group, tab);
}
void NativeF4A5C450(Prompt prompt, int32_t p1) { Call(0xF4A5C4509BF923B1, prompt, p1); }
VarString CreateVarString(int32_t flags, const char* kind, const char* text) {
  // Word64 keeps the whole result word; U32 would drop the upper half, which PromptSetText needs
  // back unchanged.
  return VarString{invoke::Word64(Call(0xFA925AC00EB830B9, flags, kind, text))};
}
void PromptSetText(Prompt prompt, VarString text) { Call(0x5DD02A8318420DD7, prompt, text); }
void PromptSetControlAction(Prompt prompt, Hash control) {
  Call(0xB5352B7494A08258, prompt, control);
}
void NativeCA24F528(Prompt prompt, int32_t p1) { Call(0xCA24F528D0D16289, prompt, p1); }
void PromptSetHoldMode(Prompt prompt, int32_t milliseconds) {
  Call(0x94073D5CA3F16B7B, prompt, milliseconds);
}
void PromptSetEnabled(Prompt prompt, bool enabled) { Call(0x8A0FB4D03A630D21, prompt, enabled); }
void PromptSetVisible(Prompt prompt, int32_t visible) { Call(0x71215ACCFDE075EE, prompt, visible); }
void PromptRegisterEnd(Prompt prompt) { Call(0xF7AA2696A22AD8B9, prompt); }
bool PromptIsValid(Prompt prompt) { return invoke::Bool(Call(0x347469FBDD1589A9, prompt)); }
void PromptDelete(Prompt prompt) { Call(0x00EDE88D4D13CF59, prompt); }
bool PromptHasHoldModeCompleted(Prompt prompt) {
  return invoke::Bool(Call(0xE0F65F0640EF0617, prompt));
}
// The effect lasts for the current frame only, so the call has to be repeated in each frame that
// should stay without prompts.
void PromptDisablePromptsThisFrame() { Call(0xF1622CE88A1946FB); }
void PromptDisablePromptTypeThisFrame(int32_t type) { Call(0xFC094EF26DD153FA, type); }

// The game's clock, weather and language
int32_t GetClockHours() { return invoke::I32(Call(0xC82CF208C2B19199)); }
int32_t GetClockMinutes() { return invoke::I32(Call(0x4E162231B823DBBF)); }
// The game writes each answer through its own pointer and may write a whole 8-byte word, so each
// gets a zeroed, aligned word of its own and only the low half is read back: nothing beside a
// value can be overwritten, and a game that writes 32 bits leaves a clean upper half.
WeatherState GetCurrentWeatherState() {
  struct alignas(8) AnswerWords {
    uint64_t type = 0;
    uint64_t nextType = 0;
    uint64_t nextTypeShare = 0;
  } words;
  Call(0x0AC679B2342F14F2, &words.type, &words.nextType, &words.nextTypeShare);
  const uint32_t shareBits = static_cast<uint32_t>(words.nextTypeShare);
  float share;
  std::memcpy(&share, &shareBits, sizeof share);
  return WeatherState{static_cast<Hash>(words.type), static_cast<Hash>(words.nextType), share};
}
int32_t GetCurrentLanguage() { return invoke::I32(Call(0xDB917DA5C6835FCC)); }

// Text on screen
void SetDebugTextScale(float scaleX, float scaleY) { Call(0xA1253A3C870B6843, scaleX, scaleY); }
void SetDebugTextColor(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  Call(0x16FA5CE47F184F1E, red, green, blue, alpha);
}
void DrawDebugText(VarString text, float x, float y) { Call(0x16794E044C9EFB58, text, x, y); }
