#pragma once

// Who plays in a run: the characters of every scene the plugin plays there, as their scene files
// name them, and the prompt labels the player can hold. The narration, the pictures and the
// scenario's role words and labels come from here, so a modder's scene is told as the built-in
// camp is. camp_sim reads the scene files to make it; a run under Wine gets it as cast lines at
// the head of its scenario text, since the stand-in host there reads no scene file.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/world_types.h"

namespace campsim {

struct CastCharacter {
  std::string scene;  // the scene's name
  std::string id;     // the scene file's name for it: the scenario's role word
  std::string name;   // as the narration and the pictures show it
  uint32_t model = 0;
  sim::Vec3 place;  // where it is spawned
};

// A place a scene file names, for the map's labels: a point of [points] by its name, an object
// by its model's name (empty when the file gives a hash that no list of the game's names holds).
struct CastPlace {
  std::string scene;
  std::string name;
  sim::Vec3 place;
  uint32_t model = 0;  // objects only
};

struct Cast {
  std::vector<CastCharacter> characters;  // scene by scene, each in its file's order
  std::vector<std::string> labels;        // every prompt's label, scene by scene
  // The scenes whose files give [present] conditions: the narration says when each comes and
  // goes, and the timeline shows it as a band.
  std::vector<std::string> comingScenes;
  // Only where the scene files were read (camp_sim on Linux); the cast lines leave them out, and
  // the map then labels walk targets by who walked there and objects by their hashes.
  std::vector<CastPlace> points;
  std::vector<CastPlace> objects;
};

// The character a role word names (its id; the first scene's where two share one), or null.
const CastCharacter* FindCastCharacter(const Cast& cast, const std::string& id);

// The character of `model` whose spawn point is `at` (within kSpawnPointMetres), or null: two
// scenes may use one model (a modder's woman is Sadie's model), never at one spot, and a ped of
// a character's model made elsewhere is not that character.
constexpr double kSpawnPointMetres = 2.0;
const CastCharacter* CastCharacterAt(const Cast& cast, uint32_t model, const sim::Vec3& at);

// Whether the scene's file gives [present] conditions.
bool SceneComesAndGoes(const Cast& cast, const std::string& scene);

// The cast as scenario lines ("cast character SCENE ID MODEL X Y Z "NAME"", "cast prompt
// "LABEL"", "cast present SCENE") and back: what follows "cast" on one line, added to *cast; false
// with what was expected in *expected.
std::string CastLines(const Cast& cast);
bool ParseCastLine(const std::string& rest, Cast* cast, std::string* expected);

}  // namespace campsim
