/*
 * Dispatches native calls by hash to handlers filled in at construction, and lets a test put its
 * own answer in front of them. EndFrame moves everything that depends on passing time, so between
 * its calls the clock and walks stand still. Effects are counted per native and handle for tests
 * to read afterwards.
 */
#include "sim/world.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace sim {

World::World() {
  RegisterPlayerNatives();
  RegisterEntityNatives();
  RegisterSpawningNatives();
  RegisterTaskNatives();
  RegisterLayerNatives();
  RegisterOutfitNatives();
  RegisterSpeechNatives();
  RegisterPromptNatives();
  RegisterClockNatives();
  RegisterWeatherNatives();
  RegisterLanguageNatives();
  RegisterScreenNatives();
  SpawnPlayer();
}

// Registering a name a second time replaces the earlier handler.
void World::On(const char* name, Handler handler) { handlers_[HashOf(name)] = std::move(handler); }

void World::Fail(const std::string& message) {
  if (failureSink_) {
    failureSink_(message);
  } else {
    std::fprintf(stderr, "sim world failure: %s\n", message.c_str());
  }
}

bool World::Answer(const NativeInfo& info, const std::vector<uint64_t>& args, uint64_t* result) {
  auto handler = handlers_.find(info.hash);
  // The handler is looked up before the override, so an override for a native without a handler is
  // never reached.
  if (handler == handlers_.end()) return false;
  NativeCall call(info, args, result, &trueCounter_);
  auto override = overrides_.find(info.hash);
  if (override == overrides_.end()) {
    handler->second(call);
  } else {
    // The world's handler is only attached here; it runs if the override asks for it.
    call.SetDefault(handler->second);
    override->second(call);
  }
  return true;
}

void World::SetOverride(const char* name, Handler handler) {
  SetOverride(HashOf(name), std::move(handler));
}

void World::ClearOverride(const char* name) { overrides_.erase(HashOf(name)); }

void World::SetNoResult(const char* name) { noResult_.insert(HashOf(name)); }

void World::EndFrame(uint32_t elapsedMs) {
  MovePeds(elapsedMs);
  // Speech is counted in frames, not milliseconds, so elapsedMs has no influence on it, and the
  // count stops at 0.
  for (auto& [ped, frames] : speakingFrames_) {
    if (frames > 0) --frames;
  }
  AdvanceHold(elapsedMs);
  AdvanceRespawn(elapsedMs);
  AdvanceClock(elapsedMs);
}

void World::CountEffect(const NativeCall& call, uint32_t handle) {
  ++effects_[{call.Info().hash, handle}];
}

int World::EffectCount(const char* name, uint32_t handle) const {
  // Uses find so that asking about a native never counted adds no entry.
  auto it = effects_.find({HashOf(name), handle});
  return it == effects_.end() ? 0 : it->second;
}

std::string World::NameOf(uint32_t hash) const {
  auto it = names_.find(hash);
  return it == names_.end() ? std::string() : it->second;
}

}  // namespace sim
