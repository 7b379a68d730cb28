#pragma once

// One frame of every scene, in the order of the record: for each, map layers, the set-up until
// it has once succeeded, the prop sets and the routines while its heart character exists, and
// the interaction stage on every tick.
void SceneTick();
// One frame of one scene: SceneTick's part for it, also played on the scene's own context.
struct Scene;
void PlaySceneFrame(Scene& scene);
