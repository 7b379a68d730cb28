#pragma once

// One frame of the camp: map layers, the set-up until it has once succeeded, the prop sets and
// the routines while Sadie exists, and the interaction stage on every tick.
void SceneTick();
