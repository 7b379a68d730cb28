#pragma once

// The names a scene file gives its places and models, which the plugin's scene reader resolves
// to coordinates and hashes and then forgets: the map labels a walk target by its point's name
// and an object by its model's. Read from a file the scene reader has already taken, so anything
// unexpected is left out rather than reported.

#include <cstddef>
#include <string>

#include "sim/scenario/cast.h"

namespace campsim {

// Adds the points of [points] and the objects of [[objects]] of the scene `scene` to *cast, in
// the file's order. An object given by hash has no name yet.
void AddScenePlaces(const char* bytes, size_t size, const std::string& scene, Cast* cast);

// Names each object of the cast that has no name by the game's list of models (a file of
// "HASH<tab>name" lines, as in data/game-names) when the list holds its hash. A list that cannot
// be read names nothing: the map shows hashes.
void NameObjectModels(const std::string& modelList, Cast* cast);

}  // namespace campsim
