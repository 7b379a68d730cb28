/*
 * Builds the cast by running scene text, built in or from disk, through the scene reader. Both
 * public Add functions end in AddScene, which appends to the cast, so the order of calls decides
 * which scene keeps a name that two share.
 */
#include "sim/app/scene_cast.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "scene_file/scene_file.h"
#include "sim/app/scene_places.h"

namespace campsim {
namespace {

bool TakenName(const Cast& cast, const std::string& name) {
  for (const CastCharacter& c : cast.characters) {
    if (c.name == name) return true;
  }
  return false;
}

bool AddScene(const char* bytes, size_t size, const char* fileName, Cast* cast) {
  auto file = std::make_unique<SceneFile>();
  SceneMessages messages{};
  // Nothing has been added yet, so a scene that does not read leaves the cast as it was.
  if (!ReadSceneFile(bytes, size, fileName, *file, messages)) return false;
  const SceneDefinition& scene = file->scene;
  for (int i = 0; i < scene.characterCount; ++i) {
    const CharacterDefinition& d = scene.characters[i];
    CastCharacter c;
    c.scene = scene.name;
    c.id = d.id;
    // Characters added earlier in this loop count as well, so a name repeated within one scene
    // also gets the scene's name after it.
    c.name = TakenName(*cast, d.name) ? std::string(d.name) + " (" + scene.name + ")" : d.name;
    c.model = d.model;
    c.place = sim::Vec3{d.position.x, d.position.y, d.position.z};
    cast->characters.push_back(c);
  }
  for (int i = 0; i < file->talk.promptCount; ++i)
    cast->labels.push_back(file->talk.prompts[i].label);
  if (scene.present.given) cast->comingScenes.push_back(scene.name);
  AddScenePlaces(bytes, size, scene.name, cast);
  return true;
}

}  // namespace

std::string BuiltInSceneName() {
  auto file = std::make_unique<SceneFile>();
  SceneMessages messages{};
  if (!ReadSceneFile(BuiltInSceneText(), BuiltInSceneSize(), kBuiltInSceneFileName, *file,
                     messages)) {
    return "";
  }
  return file->scene.name;
}

bool AddBuiltInScene(Cast* cast) {
  return AddScene(BuiltInSceneText(), BuiltInSceneSize(), kBuiltInSceneFileName, cast);
}

bool AddSceneFile(const std::string& path, Cast* cast) {
  std::ifstream stream(path, std::ios::binary);
  if (!stream) return false;
  std::ostringstream read;
  // Takes the whole file unchanged. An empty file gives zero bytes, and the scene reader decides
  // what that means.
  read << stream.rdbuf();
  const std::string bytes = read.str();
  return AddScene(bytes.data(), bytes.size(), path.c_str(), cast);
}

}  // namespace campsim
