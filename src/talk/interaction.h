#pragma once

#include "scene/scene_state.h"
#include "talk/talk_definition.h"

// The last stage of a scene's tick: while the player targets a living ped the scene talks
// through (of the talker's model, or the scene's own character), keeps the scene's hold prompts
// registered on it and plays the conversation of any prompt whose hold has completed; a dead or
// dying target deletes every prompt of the scene.
void RunInteractionStage(const SceneDefinition& scene, const TalkDefinition& talk,
                         SceneState& state);
