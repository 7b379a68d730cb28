// Ambient speech: the record is copied as received; the line then plays for a number of frames.
// With dead speakers silent, a line nobody can say is recorded but never plays.

#include <cstring>

#include "sim/world.h"

namespace sim {

bool World::IsSpeaking(uint32_t ped) const {
  auto it = speakingFrames_.find(ped);
  return it != speakingFrames_.end() && it->second > 0;
}

bool World::CanSpeak(uint32_t ped) const {
  const EntityState* e = Find(ped);
  return e != nullptr && e->exists && !e->dead;
}

void World::RegisterSpeechNatives() {
  On("PlayAmbientSpeech", [this](NativeCall& c) {
    const auto* record = c.Pointer<const uint8_t>(1);
    if (record == nullptr) {
      Fail("PlayAmbientSpeech with a null SpeechParams pointer");
      return;
    }
    SpokenLine line;
    line.frame = frame_;
    line.speaker = c.U32(0);
    std::memcpy(line.raw.data(), record, line.raw.size());
    uint64_t namePointer;
    std::memcpy(&namePointer, record, sizeof namePointer);
    if (namePointer != 0) line.lineName = reinterpret_cast<const char*>(namePointer);
    std::memcpy(&line.variation, record + 16, sizeof line.variation);
    std::memcpy(&line.paramsHash, record + 24, sizeof line.paramsHash);
    line.heard = !deadSpeakersSilent_ || CanSpeak(line.speaker);
    auto frames = lineFrames_.find(line.lineName);
    int playing = frames == lineFrames_.end() ? speechFrames_ : frames->second;
    speakingFrames_[line.speaker] = line.heard ? playing : 0;
    spokenLines_.push_back(std::move(line));
  });
  On("IsAnySpeechPlaying", [this](NativeCall& c) { c.ReturnBool(IsSpeaking(c.U32(0))); });
}

}  // namespace sim
