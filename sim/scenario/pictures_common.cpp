#include <cstdio>

#include "sim/scenario/pictures.h"

namespace campsim {
namespace {

// One colour per actor, in the order of Actor; the camp's things are drawn in grey.
constexpr const char* kActorColours[] = {"#7f7f7f", "#c0392b", "#8e5b2a", "#2c7fb8", "#4d4d4d",
                                         "#27ae60", "#9b59b6", "#e67e22", "#000000", "#34495e"};

bool WriteFile(const std::string& path, const std::string& content) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

bool WritePictures(const CampRecord& record, const std::string& directory,
                   std::string* failedPath) {
  const std::pair<const char*, std::string> pictures[] = {
      {kMapFileName, CampMapSvg(record)}, {kTimelineFileName, CampTimelineSvg(record)}};
  for (const auto& [name, svg] : pictures) {
    std::string path = directory + "/" + name;
    if (!WriteFile(path, svg)) {
      *failedPath = path;
      return false;
    }
  }
  return true;
}

const char* ActorColour(Actor actor) { return kActorColours[static_cast<int>(actor)]; }

std::string XmlEscape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace campsim
