/*
 * Reads the text of one scene file and appends its points, then its objects, to a Cast shared by
 * all scenes. Points go in first because an object may give its place as the name of a point.
 * Entries that do not resolve are skipped one by one, while the rest are kept. A separate pass,
 * run after the objects are added, fills in names for those known only by hash.
 */
#include "sim/app/scene_places.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <string_view>

#include "scene_file/toml_config.h"
#include "sim/joaat.h"

namespace campsim {
namespace {

// [x, y, z], or the name of a point read before.
bool PlaceOf(const toml::node* node, const std::vector<CastPlace>& points, const std::string& scene,
             sim::Vec3* out) {
  // Callers pass the result of a key lookup straight in, so a missing "place" arrives here as
  // null. *out is written only on success.
  if (node == nullptr) return false;
  if (const toml::array* xyz = node->as_array()) {
    if (xyz->size() != 3) return false;
    float v[3];
    for (size_t i = 0; i < 3; ++i) {
      // Whole numbers convert too, so [1, 2, 3] works as well as [1.0, 2.0, 3.0].
      std::optional<double> number = (*xyz)[i].value<double>();
      if (!number) return false;
      v[i] = static_cast<float>(*number);
    }
    *out = sim::Vec3{v[0], v[1], v[2]};
    return true;
  }
  std::optional<std::string> name = node->value<std::string>();
  if (!name) return false;
  for (const CastPlace& p : points) {
    // The cast holds points of several scenes, and two scenes may use the same point name.
    if (p.scene == scene && p.name == *name) {
      *out = p.place;
      return true;
    }
  }
  return false;
}

}  // namespace

void AddScenePlaces(const char* bytes, size_t size, const std::string& scene, Cast* cast) {
  toml::parse_result parsed = toml::parse(std::string_view(bytes, size));
  if (!parsed) return;
  const toml::table& root = parsed.table();
  if (const toml::table* points = root["points"].as_table()) {
    for (auto&& [key, value] : *points) {
      CastPlace point{scene, std::string(key.str()), {}, 0};
      if (PlaceOf(&value, cast->points, scene, &point.place)) cast->points.push_back(point);
    }
  }
  const toml::array* objects = root["objects"].as_array();
  if (objects == nullptr) return;
  for (const toml::node& node : *objects) {
    const toml::table* table = node.as_table();
    if (table == nullptr) continue;
    CastPlace object{scene, "", {}, 0};
    const toml::node* model = table->get("model");
    if (model == nullptr || !PlaceOf(table->get("place"), cast->points, scene, &object.place))
      continue;
    if (std::optional<std::string> name = model->value<std::string>()) {
      object.name = *name;
      object.model = sim::Joaat(*name);
    } else if (std::optional<int64_t> hash = model->value<int64_t>()) {
      // Keeps the low 32 bits, so a hash written as -1 and one written as 0xFFFFFFFF give the same
      // model.
      object.model = static_cast<uint32_t>(*hash);
    } else {
      continue;
    }
    cast->objects.push_back(object);
  }
}

void NameObjectModels(const std::string& modelList, Cast* cast) {
  std::ifstream file(modelList);
  std::map<uint32_t, std::string> names;
  for (std::string line; std::getline(file, line);) {
    size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    // strtoul stops at the tab, so "1F<tab>name" is stored under 31. A later line with the same
    // hash replaces the earlier name.
    names[static_cast<uint32_t>(std::strtoul(line.c_str(), nullptr, 16))] = line.substr(tab + 1);
  }
  for (CastPlace& object : cast->objects) {
    auto found = names.find(object.model);
    if (object.name.empty() && found != names.end()) object.name = found->second;
  }
}

}  // namespace campsim
