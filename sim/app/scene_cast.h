#pragma once

// The cast of a camp_sim run, read from the scene files the plugin plays there with the plugin's
// own scene reader: the built-in camp (unless the run turns it off) and each modder's scene that
// reads without an error, in that order, as the plugin takes them.

#include <string>
#include <vector>

#include "sim/scenario/cast.h"

namespace campsim {

// The built-in camp's scene name, as the settings turn it off.
std::string BuiltInSceneName();

// Adds the scene's characters and prompt labels to *cast. A character whose name another scene
// of the cast has already taken is shown with its scene's name after it, "the reader
// (quiet_reader)", so the narration never names two characters alike. False when the scene does
// not read (the run's check has said why) or cannot be read.
bool AddBuiltInScene(Cast* cast);
bool AddSceneFile(const std::string& path, Cast* cast);

}  // namespace campsim
