/*
 * Looks up members of a run's cast and turns the cast into text lines and back. CastLines writes
 * the characters, then the prompt labels, then the coming scenes; ParseCastLine takes one such
 * line without its leading "cast" and appends to the same three vectors, so their order survives
 * the trip. Points and objects are not written. The lookups return pointers into cast.characters,
 * which hold only until that vector changes.
 */
#include "sim/scenario/cast.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace campsim {

const CastCharacter* FindCastCharacter(const Cast& cast, const std::string& id) {
  for (const CastCharacter& c : cast.characters) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

bool SceneComesAndGoes(const Cast& cast, const std::string& scene) {
  for (const std::string& coming : cast.comingScenes) {
    if (coming == scene) return true;
  }
  return false;
}

const CastCharacter* CastCharacterAt(const Cast& cast, uint32_t model, const sim::Vec3& at) {
  const CastCharacter* nearest = nullptr;
  // Starting at the limit makes one comparison serve as both range check and nearest-so-far; a
  // spot exactly 2.0 m away still counts.
  double best = kSpawnPointMetres;
  for (const CastCharacter& c : cast.characters) {
    if (c.model != model) continue;
    double d =
        std::hypot(double{c.place.x} - at.x, double{c.place.y} - at.y, double{c.place.z} - at.z);
    if (d <= best) {
      best = d;
      nearest = &c;
    }
  }
  return nearest;
}

std::string CastLines(const Cast& cast) {
  std::string lines;
  char text[160];
  for (const CastCharacter& c : cast.characters) {
    // Only the numbers go through the fixed buffer: even the largest finite floats need under 150
    // characters. Strings of unknown length are appended outside it.
    std::snprintf(text, sizeof text, " 0x%08X %.3f %.3f %.3f \"", c.model, c.place.x, c.place.y,
                  c.place.z);
    lines += "cast character " + c.scene + " " + c.id + text + c.name + "\"\n";
  }
  for (size_t i = 0; i < cast.labels.size(); ++i) {
    lines += "cast prompt \"" + cast.labels[i] + "\"\n";
  }
  for (const std::string& scene : cast.comingScenes) lines += "cast present " + scene + "\n";
  return lines;
}

namespace {

// The text between the first and the last double quote of `rest`, which must end it.
bool Quoted(const std::string& rest, std::string* before, std::string* text) {
  size_t open = rest.find('"');
  // A lone quote would be both first and last, hence the size check. Inner quotes survive: "Al
  // "Red" Fox" gives Al "Red" Fox.
  if (open == std::string::npos || rest.size() < open + 2 || rest.back() != '"') return false;
  *before = rest.substr(0, open);
  *text = rest.substr(open + 1, rest.size() - open - 2);
  return !text->empty();
}

bool Number(const std::string& word, double* value) {
  char* end = nullptr;
  *value = std::strtod(word.c_str(), &end);
  // An empty word also leaves end at the terminator, so it needs its own test; "1.5m" stops at the
  // m.
  return !word.empty() && *end == '\0' && std::isfinite(*value);
}

}  // namespace

bool ParseCastLine(const std::string& rest, Cast* cast, std::string* expected) {
  std::istringstream words(rest);
  std::string kind;
  words >> kind;
  std::string before, text;
  if (kind == "prompt") {
    if (!Quoted(rest, &before, &text) || before != "prompt ") {
      *expected = "prompt \"LABEL\"";
      return false;
    }
    cast->labels.push_back(text);
    return true;
  }
  if (kind == "present") {
    std::string scene, extra;
    words >> scene;
    if (scene.empty() || (words >> extra)) {
      *expected = "present SCENE";
      return false;
    }
    cast->comingScenes.push_back(scene);
    return true;
  }
  *expected = "character SCENE ID MODEL X Y Z \"NAME\" or prompt \"LABEL\"";
  // *expected is already set here, even for a line that then parses.
  if (kind != "character" || !Quoted(rest, &before, &text)) return false;
  // Splitting only the part before the quote lets the name contain spaces.
  std::istringstream head(before);
  CastCharacter c;
  std::string model, x, y, z, extra;
  head >> kind >> c.scene >> c.id >> model >> x >> y >> z;
  double px, py, pz;
  char* end = nullptr;
  unsigned long hash = std::strtoul(model.c_str(), &end, 16);
  // Base 16 accepts the 0x that CastLines writes. A missing coordinate stays empty and fails in
  // Number.
  if (c.id.empty() || model.empty() || *end != '\0' || hash > 0xFFFFFFFFul || !Number(x, &px) ||
      !Number(y, &py) || !Number(z, &pz) || (head >> extra)) {
    return false;
  }
  c.model = static_cast<uint32_t>(hash);
  c.place = sim::Vec3{static_cast<float>(px), static_cast<float>(py), static_cast<float>(pz)};
  c.name = text;
  // Appended only after every check, so a refused line leaves the cast unchanged.
  cast->characters.push_back(c);
  return true;
}

}  // namespace campsim
