#pragma once

// One typed entry point per game native the plugin uses, named as the game's catalogue names
// it. Each makes exactly one invocation; where the catalogue fixes an argument, the entry point
// pushes it itself so no caller can get it wrong.

#include <cstdint>

#include "game/types.h"
#include "game/var_string.h"

struct SpeechParams;

// Player and targeting
Player PlayerId();
Ped PlayerPedId();
bool IsPlayerTargetingAnything(Player player);
void GetPlayerTargetEntity(Player player, Entity* target);
void Native94A3C1B8(Ped ped);

// Entities
bool DoesEntityExist(Entity entity);
Hash GetEntityModel(Entity entity);
bool IsEntityDead(Entity entity);
Vector3 GetEntityCoords(Entity entity, int32_t alive, int32_t realCoords);
float GetDistanceBetweenCoords(float x1, float y1, float z1, float x2, float y2, float z2);
void SetEntityCoords(Entity entity, float x, float y, float z, int32_t xAxis, int32_t yAxis,
                     int32_t zAxis, int32_t clearArea);
void SetEntityHeading(Entity entity, float heading);
void SetEntityRotation(Entity entity, float pitch, float roll, float yaw, int32_t order,
                       int32_t p5);
void PlaceEntityOnGroundProperly(Entity entity, int32_t p1);
// Deleting: the game takes the address of a variable that holds the handle and zeroes it. The
// game may write a whole 8-byte word there, so the variable is a HandleSlot of its own.
void SetEntityAsMissionEntity(Entity entity, bool scriptHostObject, bool grabFromOtherScript);
void DeletePed(Ped* ped);
void DeleteObject(Entity* object);

// Models and spawning
Hash GetHashKey(const char* name);
bool IsModelValid(Hash model);
void RequestModel(Hash model, int32_t p1);
bool HasModelLoaded(Hash model);
void SetModelAsNoLongerNeeded(Hash model);
Ped CreatePed(Hash model, float x, float y, float z, float heading);
Entity CreateObject(Hash model, float x, float y, float z);

// Peds and relationships
void SetPedRelationshipGroupHash(Ped ped, Hash group);
Hash GetPedRelationshipGroupHash(Ped ped);
void SetRelationshipBetweenGroups(Hash group, Hash otherGroup);
void SetPedConfigFlag(Ped ped, int32_t flag, int32_t value);
void SetPedPromptName(Ped ped, const char* name);
bool IsPedDeadOrDying(Ped ped, int32_t p1);
void NativeC8A9481A(Ped ped, int32_t p1);
void NativeAEB97D84(Ped ped, int32_t p1);

// Tasks and scenarios
void TaskStartScenarioInPlace(Ped ped, Hash scenario);
void TaskMoveToCoord(Ped ped, float x, float y, float z);
void TaskWanderStandard(Ped ped);

// Map data layers and prop sets
void RequestImap(Hash layer);
void RemoveImap(Hash layer);
void RequestPropset(Hash propset);
bool HasPropsetLoaded(Hash propset);
uint32_t CreatePropset(Hash propset, float x, float y, float z);
void ReleasePropset(Hash propset);
void DeletePropset(uint32_t propset, bool p1, bool p2);

// Outfits
int32_t RequestMetaPedOutfit(Hash model, Hash outfit);
bool HasMetaPedOutfitLoaded(int32_t request);
void ApplyPedMetaPedOutfit(int32_t request, Ped ped);
void ReleaseMetaPedOutfitRequest(int32_t request);

// Speech
void PlayAmbientSpeech(Ped speaker, SpeechParams* params);
bool IsAnySpeechPlaying(Ped ped);

// Prompts
int32_t PromptGetGroupIdForTargetEntity(Entity entity);
Prompt PromptRegisterBegin();
void PromptSetGroup(Prompt prompt, int32_t group, int32_t tab);
void NativeF4A5C450(Prompt prompt, int32_t p1);
VarString CreateVarString(int32_t flags, const char* kind, const char* text);
void PromptSetText(Prompt prompt, VarString text);
void PromptSetControlAction(Prompt prompt, Hash control);
void NativeCA24F528(Prompt prompt, int32_t p1);
void PromptSetHoldMode(Prompt prompt, int32_t milliseconds);
void PromptSetEnabled(Prompt prompt, bool enabled);
void PromptSetVisible(Prompt prompt, int32_t visible);
void PromptRegisterEnd(Prompt prompt);
bool PromptIsValid(Prompt prompt);
void PromptDelete(Prompt prompt);
bool PromptHasHoldModeCompleted(Prompt prompt);
void PromptDisablePromptsThisFrame();
void PromptDisablePromptTypeThisFrame(int32_t type);

// The game's clock, weather and language
int32_t GetClockHours();    // 0 to 23
int32_t GetClockMinutes();  // 0 to 59
// The weather as the game blends it: the type it is, the type it is turning into, and how far
// the turn has gone (0 to 1). A settled weather names one type twice.
struct WeatherState {
  Hash type;
  Hash nextType;
  float nextTypeShare;
};
WeatherState GetCurrentWeatherState();
int32_t GetCurrentLanguage();  // 0 en, 1 fr, 2 de, ... 12 zh-CN, as the game numbers them

// Text on screen, drawn for one frame: a scale and a colour, then the text, which the game
// takes only as a text made by CreateVarString.
void SetDebugTextScale(float scaleX, float scaleY);
void SetDebugTextColor(int32_t red, int32_t green, int32_t blue, int32_t alpha);
void DrawDebugText(VarString text, float x, float y);
