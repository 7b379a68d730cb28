#include "game/natives.h"
#include "runtime/random.h"
#include "runtime/scene_wait.h"
#include "talk/conversation.h"
#include "talk/speech_params.h"
#include "talk/talk_log.h"

namespace {
constexpr int32_t kSuppressedPromptType = 8;
}  // namespace

void SayLine(Ped speaker, const char* lineName, int32_t variation) {
  // Value-initialised, so the pad fields are zero when the game reads the record.
  SpeechParams params{};
  params.lineName = lineName;
  params.extraName = "";
  params.variation = variation;
  params.paramsHash = GetHashKey("SPEECH_PARAMS_BEAT_SPOKEN_CLEAR");
  params.optionA = 0;
  params.optionB = 1;
  params.optionC = 1;
  params.optionD = 1;
  PlayAmbientSpeech(speaker, &params);
}

// The player's ped is asked anew each frame: the game may swap it while a conversation runs.
// Disabling the game's prompts for the frame disables every scene's; beside other scenes the
// interaction stage has disabled this scene's own prompts instead, so theirs keep answering.
void ConversationFrameGuard() {
  Ped ped = PlayerPedId();
  if (!SceneRunsApart()) PromptDisablePromptsThisFrame();
  PromptDisablePromptTypeThisFrame(kSuppressedPromptType);
  Native94A3C1B8(ped);
}

void WaitWhileSpeaking(Ped speaker, const char* lineName) {
  LoggedSpan wait = StartLoggedSpan();
  while (IsAnySpeechPlaying(speaker)) {
    WatchSpeech(wait, speaker, lineName);
    ConversationFrameGuard();
    SceneWait(0);
  }
}

void PlayConversation(const ConversationDefinition& conversation, Ped target, Ped playerPed) {
  for (int32_t i = 0; i < conversation.lineCount; ++i) {
    const ConversationLine& step = conversation.lines[i];
    Ped speaker = step.speaker == Speaker::Target ? target : playerPed;
    ConversationFrameGuard();
    // Drawn anew at each playing; a fixed line speaks lo and hi is not read.
    int32_t variation = step.random ? RandomInt(step.lo, step.hi) : step.lo;
    SayLine(speaker, step.lineName, variation);
    ConversationFrameGuard();
    WaitWhileSpeaking(speaker, step.lineName);
  }
  // The last wait can end just after a yield, in a frame not yet guarded; this covers it.
  if (conversation.ending == Ending::ClosingGuard) ConversationFrameGuard();
}
