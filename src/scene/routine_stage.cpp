#include <initializer_list>

#include "runtime/platform.h"
#include "scene/routines.h"

void RunRoutineStage() {
  // One reading for all four routines: a reset later in the tick does not move it.
  uint32_t tickNow = TickCount32();
  for (const Routine* routine : {&kSadieRoutine, &kDogRoutine, &kWolfRoutine, &kHorseRoutine}) {
    RunRoutine(*routine, tickNow);
  }
}
