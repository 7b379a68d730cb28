#pragma once

// Reads every scene the plugin plays into the record, at each start of the script beside the
// settings: the built-in camp from the scene file the plugin carries, through the same reader
// as any scene file, with the settings laid over it. The slots hold no state then: the roster
// (scene_roster.h) gives each scene read its state back, and is told of each file not read.
void ReadScenes();
