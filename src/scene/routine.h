#pragma once

// Routines as data: each character's day is a table of states played by one small engine.
// A state has a condition tested once per tick; when it holds, the state's actions run in
// order, the step index moves on, and the scene's shared step timer is reset if the state says
// so.

#include <cstdint>

#include "scene/scene_definition.h"
#include "scene/scene_state.h"

// Plays the current state of the scene's routine of that index against the tick's clock reading.
void RunRoutine(const SceneDefinition& scene, SceneState& state, int32_t routine, uint32_t tickNow);

// Reads the tick's clock once, then plays each of the scene's routines in the order of its
// table, each acting on at most one state.
void RunRoutineStage(const SceneDefinition& scene, SceneState& state);
