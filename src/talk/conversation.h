#pragma once

#include "game/types.h"
#include "talk/talk_definition.h"

// Speaks the conversation's lines in turn, waiting for each to finish, with prompts suppressed
// in every frame that passes. Returns when the last line has ended.
void PlayConversation(const ConversationDefinition& conversation, Ped target, Ped playerPed);

void SayLine(Ped speaker, const char* lineName, int32_t variation);
void ConversationFrameGuard();
// lineName only names the line in the log, should the wait last.
void WaitWhileSpeaking(Ped speaker, const char* lineName);
