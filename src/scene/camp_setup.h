#pragma once

// Keeps the camp's map data layers requested and the conflicting ones removed; every tick.
void KeepMapLayers();

// One attempt to build the camp. Sets sceneSpawned and the step timer once all four characters
// exist and are configured.
void AttemptCampSetup();

// Places each of the two prop sets once in the life of the library, loaded or not.
void PlacePropsetsOnce();
