#pragma once

// The stand-in game world: answers each native by hash through a handler table and keeps the
// game objects those natives touch. Tests set its knobs before or during a run and read its
// state afterwards. Domain handlers live in world_*.cpp, one file per domain.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "sim/joaat.h"
#include "sim/native_call.h"
#include "sim/world_types.h"

namespace sim {

class World {
 public:
  static constexpr int kNever = -1;  // a load that never completes
  using Handler = std::function<void(NativeCall&)>;
  using FailureSink = std::function<void(const std::string&)>;

  World();

  // --- Plumbing used by the simulation ---
  void SetFailureSink(FailureSink sink) { failureSink_ = std::move(sink); }
  void Fail(const std::string& message);
  bool Knows(uint64_t hash) const { return handlers_.count(hash) != 0; }
  // Answers one call (override first, else the handler) into the three result words. False
  // when the world has no handler for it.
  bool Answer(const NativeInfo& info, const std::vector<uint64_t>& args, uint64_t* result);
  void SetFrame(uint64_t frame) { frame_ = frame; }
  uint64_t Frame() const { return frame_; }
  // Time passes between frames: walks and wanders move, speech runs down.
  void EndFrame(uint32_t elapsedMs);
  // The label behind a CreateVarString token; false for a token the world never issued.
  bool ResolveText(uint64_t token, std::string* label) const;
  // The same, and a failure naming the native that was handed a token the world never issued.
  bool ResolveTextOrFail(const char* native, uint64_t token, std::string* label);

  // --- Answer overrides: the function answers instead of the world's own handler; it may call
  // call.RunDefault() first to keep the world's effects and then change the answer. ---
  void SetOverride(const char* name, Handler handler);
  void SetOverride(uint64_t hash, Handler handler) { overrides_[hash] = std::move(handler); }
  void ClearOverride(const char* name);

  // --- Answers that are not there: nativeCall hands the script no result words at all (a null
  // pointer) for the named native, or for every native; the world's own effects still happen.
  void SetNoResult(const char* name);
  void SetNoResultForAll(bool all) { noResultForAll_ = all; }
  bool GivesNoResult(uint64_t hash) const { return noResultForAll_ || noResult_.count(hash) != 0; }

  // --- Player and targeting ---
  uint32_t PlayerIndex() const { return playerIndex_; }
  uint32_t PlayerPed() const { return playerPed_; }
  static constexpr uint32_t kPlayerGroup = Joaat("PLAYER");
  static constexpr uint32_t kPlayerModel = Joaat("player_zero");
  // 0: the player targets nothing. A dead player aims at nothing: ignored until the respawn.
  void SetTarget(uint32_t entity);
  void ClearTarget() { target_ = 0; }
  uint32_t Target() const { return target_; }
  // Where the player's ped stands: what GetEntityCoords of it answers.
  Vec3 PlayerPosition() const;
  // The player is somewhere else at once (a fast travel, a teleport); a ride ends there.
  void TeleportPlayer(Vec3 pos);
  // The player rides towards a point at metresPerSecond over the frames that follow, and stops
  // there. A teleport, a death, a respawn or a load ends the ride where the player is.
  static constexpr float kRidingSpeed = 8.0f;  // a horse at a canter
  void RidePlayerTo(Vec3 target, float metresPerSecond = kRidingSpeed);
  bool PlayerRiding() const;
  int PlayerTeleports() const { return playerTeleports_; }
  // How GetPlayerTargetEntity writes through its pointer: 32 bits (the default), or a whole
  // 8-byte word whose upper half is not zero, as a game with 64-bit entity slots would.
  void SetTargetWrittenAs64Bits(bool wide) { targetWide_ = wide; }

  // --- The game's life cycle ---
  // The player's ped dies; respawnAfterMs of game time later the player lives again as a new
  // ped at the spawn point (the dead one is gone). Nothing is targeted meanwhile.
  void KillPlayer(uint32_t respawnAfterMs);
  bool PlayerDead() const { return playerDead_; }
  // A save is loaded: the world is rebuilt from the save, which knows nothing of what scripts
  // made. Every entity, prop set and prompt is gone, requested models, prop sets, outfits and
  // map layers are forgotten, and the player is a new ped at the spawn point. The script host
  // side of a load (the loading screen, the script started again) is the simulation's.
  void LoadSave();
  int SavesLoaded() const { return savesLoaded_; }
  // The game hands out handle numbers again once it has rebuilt the world. On: after each
  // LoadSave every number the old world had given out names an entity of the new one, of
  // another model: an old ped's number a stranger (kStrangerPedModel), an old object's number
  // another object (kStrangerObjectModel), each where the old one stood. The player is a new
  // ped as always. Off (the default): numbers only ever count up.
  void SetHandlesReusedAfterLoad(bool reused) { handlesReusedAfterLoad_ = reused; }
  // The game keeps the entities of its own population and of other scripts: on, DeletePed and
  // DeleteObject leave an entity that SetEntityAsMissionEntity has not made the script's own,
  // and its variable as it was. Off (the default): any entity of the native's kind is deleted.
  void SetDeletionNeedsMissionEntity(bool needed) { deletionNeedsMissionEntity_ = needed; }
  // The same during play, for one number: the entity is gone (deleted, cleaned up) and the game
  // has given its number to a stranger of the same kind, who stands where it stood.
  void HandNumberToStranger(uint32_t handle);
  static constexpr uint32_t kStrangerPedModel = Joaat("a_m_m_stranger_01");
  static constexpr uint32_t kStrangerObjectModel = Joaat("p_stranger_crate01x");

  // --- The game's clock: the hour and minute of the game's day ---
  // At the game's pace a day lasts 48 real minutes: one game minute per 2 s of frame time.
  static constexpr uint32_t kFrameMsPerGameMinute = 2000;
  // The clock jumps to that time of day at once (the player sleeps, a save from another hour is
  // loaded); the minute starts afresh. Hours and minutes outside the day wrap into it.
  void SetClock(int hour, int minute);
  // On: the clock runs at the game's pace as frames pass. Off (the default): it stands, so a run
  // that never asks for the hour sees noon throughout.
  void SetClockRuns(bool runs) { clockRuns_ = runs; }
  bool ClockRuns() const { return clockRuns_; }
  int ClockHour() const { return clockMinuteOfDay_ / 60; }
  int ClockMinute() const { return clockMinuteOfDay_ % 60; }
  int ClockJumps() const { return clockJumps_; }

  // --- The weather: what GetCurrentWeatherState answers ---
  static constexpr uint32_t kDefaultWeather = Joaat("SUNNY");
  struct Weather {
    uint32_t type = kDefaultWeather;
    uint32_t nextType = kDefaultWeather;
    float nextTypeShare = 0;  // how far the turn to nextType has gone, 0 to 1
  };
  // The weather settles on one type (a hash of its name).
  void SetWeather(uint32_t type) { weather_ = Weather{type, type, 0.0f}; }
  // The weather halfway (or share of the way) from one type to the next.
  void SetWeatherTurning(uint32_t type, uint32_t nextType, float share) {
    weather_ = Weather{type, nextType, share};
  }
  // GetCurrentWeatherState writes each value as a whole 8-byte word with a non-zero upper half,
  // as a game with 64-bit slots may: a caller whose slots overlap loses a value to it.
  const Weather& CurrentWeather() const { return weather_; }

  // --- The game's language: what GetCurrentLanguage answers, 0 (English) to 12 ---
  static constexpr int32_t kLanguageCount = 13;
  void SetLanguage(int32_t code) { language_ = code; }
  int32_t Language() const { return language_; }

  // --- Entities ---
  uint32_t AddPed(uint32_t model, Vec3 pos, float heading = 0);
  uint32_t AddObject(uint32_t model, Vec3 pos);
  EntityState* Find(uint32_t handle);
  const EntityState* Find(uint32_t handle) const;
  EntityState& Get(uint32_t handle);  // aborts for an unknown handle
  void Vanish(uint32_t handle);
  void Kill(uint32_t handle);
  void SetDying(uint32_t handle, bool dying);
  void SetBlocked(uint32_t handle, bool blocked);
  size_t EntityCount() const;                               // entities that exist now
  std::vector<uint32_t> PedsOfModel(uint32_t model) const;  // existing peds
  const std::vector<uint32_t>& PedsCreated() const { return pedsCreated_; }
  const std::vector<uint32_t>& ObjectsCreated() const { return objectsCreated_; }
  const std::map<uint32_t, EntityState>& Entities() const { return entities_; }
  void SetWalkSpeed(float metresPerSecond) { walkSpeed_ = metresPerSecond; }
  // Entities deleted through DeletePed or DeleteObject.
  int Deletions() const { return deletions_; }
  // Calls of the natives the game names only by hash, per handle (e.g. "NativeC8A9481A").
  int EffectCount(const char* name, uint32_t handle) const;

  // --- Models ---
  void SetModelValid(uint32_t model, bool valid);
  void SetModelLoadPolls(uint32_t model, int polls) { modelLoadPolls_[model] = polls; }
  void SetDefaultModelLoadPolls(int polls) { defaultModelLoadPolls_ = polls; }
  void SetCreatePedFails(uint32_t model, bool fails);  // CreatePed gives a non-existent ped
  // A full pool: the next `creations` calls of CreatePed (or CreateObject) that would have
  // made an entity of a valid, loaded model return 0 instead; kForGood: every call from now
  // on; 0: the pool has room again.
  static constexpr int kForGood = -1;
  void SetPedPoolFull(int creations) { pedPoolFullFor_ = creations; }
  void SetObjectPoolFull(int creations) { objectPoolFullFor_ = creations; }
  int ModelPolls(uint32_t model) const;

  // --- Names hashed through GetHashKey ---
  std::string NameOf(uint32_t hash) const;

  // --- Relationships: (level, group, other group) per SetRelationshipBetweenGroups ---
  const std::vector<std::tuple<int32_t, uint32_t, uint32_t>>& Relationships() const {
    return relationships_;
  }

  // --- Outfits ---
  void SetOutfitLoadPolls(int polls) { outfitLoadPolls_ = polls; }
  // One outfit's own number of polls, over the one for all (kNever: a hash the game lacks).
  void SetOutfitLoadPolls(uint32_t outfit, int polls) { outfitLoadPollsOf_[outfit] = polls; }
  const std::vector<OutfitRequest>& OutfitRequests() const { return outfitRequests_; }

  // --- Prop sets and map layers ---
  void SetPropsetLoadPolls(uint32_t hash, int polls) { propsetLoadPolls_[hash] = polls; }
  void SetDefaultPropsetLoadPolls(int polls) { defaultPropsetLoadPolls_ = polls; }
  int PropsetPolls(uint32_t hash) const;
  bool PropsetReleased(uint32_t hash) const;
  const std::vector<PropsetRecord>& PropsetsCreated() const { return propsetsCreated_; }
  bool LayerActive(uint32_t layer) const { return activeLayers_.count(layer) != 0; }
  int LayerRequests(uint32_t layer) const;
  int LayerRemovals(uint32_t layer) const;

  // --- Prompts ---
  // A valid, registered prompt made by the test (as if left over from an earlier run).
  uint32_t AddPrompt(const std::string& label);
  void InvalidatePrompt(uint32_t handle);
  void FailNextPromptRegistrations(int count = 1) { failRegistrations_ = count; }
  bool CompleteHold(uint32_t handle);           // false: no valid prompt with that handle
  bool CompleteHold(const std::string& label);  // the newest valid prompt with that label
  // The player holds a control (a hash of its name) for up to forMs of game time. Every valid,
  // enabled prompt registered on that control completes its hold once the control has been
  // held for the prompt's own hold time; the player lets go then, or after forMs. A frame in
  // which the game's prompts were disabled (PromptDisablePromptsThisFrame) starts the hold over.
  void HoldControl(uint32_t control, uint32_t forMs);
  uint32_t HeldControl() const { return heldControl_; }  // 0: none
  PromptState* FindPrompt(uint32_t handle);
  PromptState* FindPromptByLabel(const std::string& label);
  const std::map<uint32_t, PromptState>& Prompts() const { return prompts_; }
  size_t ValidPromptCount() const;
  int32_t GroupIdFor(uint32_t entity) const { return static_cast<int32_t>(0x00510000u + entity); }
  uint64_t LastPromptSuppressFrame() const { return lastPromptSuppress_; }
  uint64_t LastPromptTypeSuppressFrame(int32_t type) const;

  // --- Text on screen ---
  const std::vector<DrawnText>& DrawnTexts() const { return drawnTexts_; }

  // --- Speech ---
  void SetSpeechFrames(int frames) { speechFrames_ = frames; }
  void SetSpeechFramesFor(const std::string& line, int frames) { lineFrames_[line] = frames; }
  const std::vector<SpokenLine>& SpokenLines() const { return spokenLines_; }
  bool IsSpeaking(uint32_t ped) const;
  // Whether a ped could say anything: it exists and is alive.
  bool CanSpeak(uint32_t ped) const;
  // True: the dead and the gone say nothing; their lines are recorded as sent (heard false)
  // but never play. Off by default: the plugin's call-level tests were written against a
  // world in which any ped speaks, and a silent line shortens the plugin's waits.
  void SetDeadSpeakersSilent(bool silent) { deadSpeakersSilent_ = silent; }

 private:
  void On(const char* name, Handler handler);
  void RegisterPlayerNatives();
  void RegisterEntityNatives();
  void RegisterSpawningNatives();
  void RegisterTaskNatives();
  void RegisterLayerNatives();
  void RegisterOutfitNatives();
  void RegisterSpeechNatives();
  void RegisterPromptNatives();
  void RegisterClockNatives();
  void RegisterWeatherNatives();
  void RegisterLanguageNatives();
  void AdvanceClock(uint32_t elapsedMs);
  void RegisterScreenNatives();
  void CountEffect(const NativeCall& call, uint32_t handle);
  void DeleteThrough(NativeCall& call, const char* native, bool ped);
  void MovePeds(uint32_t elapsedMs);
  void AdvanceHold(uint32_t elapsedMs);
  void AdvanceRespawn(uint32_t elapsedMs);
  void SpawnPlayer();
  uint32_t NewHandle() { return nextEntity_++; }
  void HandOutOldNumbersAgain();
  // Whether a full pool refuses this creation; counts it down.
  static bool PoolRefuses(int& fullFor);
  EntityState& NewEntity(uint32_t model, Vec3 pos);

  struct ModelState {
    bool requested = false;
    bool loaded = false;
    int polls = 0;
  };
  struct PropsetState {
    bool requested = false;
    bool loaded = false;
    bool released = false;
    int polls = 0;
  };

  std::unordered_map<uint64_t, Handler> handlers_;
  std::unordered_map<uint64_t, Handler> overrides_;
  std::set<uint64_t> noResult_;
  bool noResultForAll_ = false;
  FailureSink failureSink_;
  uint64_t frame_ = 0;
  uint32_t trueCounter_ = 0;

  uint32_t playerIndex_ = 0;
  uint32_t playerPed_ = 0;
  uint32_t target_ = 0;
  bool targetWide_ = false;
  bool playerDead_ = false;
  uint32_t respawnInMs_ = 0;
  int savesLoaded_ = 0;
  bool handlesReusedAfterLoad_ = false;
  bool deletionNeedsMissionEntity_ = false;
  int pedPoolFullFor_ = 0;
  int objectPoolFullFor_ = 0;

  int playerTeleports_ = 0;

  int clockMinuteOfDay_ = 12 * 60;
  uint32_t clockMsIntoMinute_ = 0;
  bool clockRuns_ = false;
  int clockJumps_ = 0;
  Weather weather_;
  int32_t language_ = 0;

  uint32_t nextEntity_ = 0x1101;
  std::map<uint32_t, EntityState> entities_;
  std::vector<uint32_t> pedsCreated_;
  std::vector<uint32_t> objectsCreated_;
  int deletions_ = 0;
  std::map<std::pair<uint64_t, uint32_t>, int> effects_;
  float walkSpeed_ = 1.4f;

  std::set<uint32_t> invalidModels_;
  std::set<uint32_t> failingPedModels_;
  std::map<uint32_t, int> modelLoadPolls_;
  int defaultModelLoadPolls_ = 0;
  std::map<uint32_t, ModelState> models_;
  std::map<uint32_t, std::string> names_;
  std::vector<std::tuple<int32_t, uint32_t, uint32_t>> relationships_;

  int outfitLoadPolls_ = 0;
  std::map<uint32_t, int> outfitLoadPollsOf_;
  int32_t nextOutfitRequest_ = 0x700;
  std::vector<OutfitRequest> outfitRequests_;

  std::map<uint32_t, int> propsetLoadPolls_;
  int defaultPropsetLoadPolls_ = 0;
  std::map<uint32_t, PropsetState> propsets_;
  std::vector<PropsetRecord> propsetsCreated_;
  uint32_t nextPropset_ = 0x901;
  std::set<uint32_t> activeLayers_;
  std::map<uint32_t, int> layerRequests_;
  std::map<uint32_t, int> layerRemovals_;

  uint32_t nextPrompt_ = 0x41;
  int failRegistrations_ = 0;
  std::map<uint32_t, PromptState> prompts_;
  std::map<uint64_t, std::string> texts_;  // CreateVarString tokens
  uint64_t lastPromptSuppress_ = UINT64_MAX;
  std::map<int32_t, uint64_t> lastTypeSuppress_;
  uint32_t heldControl_ = 0;
  uint32_t heldForMs_ = 0;    // since the prompts last showed
  uint32_t heldInAllMs_ = 0;  // since the player began to hold
  uint32_t holdLimitMs_ = 0;

  float textScaleX_ = 0, textScaleY_ = 0;
  std::array<int32_t, 4> textColour_{};
  std::vector<DrawnText> drawnTexts_;

  int speechFrames_ = 3;
  bool deadSpeakersSilent_ = false;
  std::map<std::string, int> lineFrames_;
  std::map<uint32_t, int> speakingFrames_;
  std::vector<SpokenLine> spokenLines_;
};

}  // namespace sim
