#pragma once

#include "scene/routine.h"

extern const Routine kSadieRoutine;
extern const Routine kDogRoutine;
extern const Routine kWolfRoutine;
extern const Routine kHorseRoutine;

// Reads the tick's clock once, then plays Sadie's routine and the dog's, the wolf's and the
// horse's, in that order, each acting on at most one state.
void RunRoutineStage();
