#pragma once

// Reads every scene the plugin plays into the record, at each start of the script beside the
// settings: the built-in camp from the scene file the plugin carries, through the same reader
// as any scene file, with the settings laid over it. Each scene's state stays as it was.
void ReadScenes();
