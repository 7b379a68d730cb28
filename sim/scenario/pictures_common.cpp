/*
 * Writes the map and the timeline of a run to disk and holds the colour and escaping helpers
 * shared by the code that draws them.
 */
#include <algorithm>
#include <cstdio>

#include "sim/scenario/pictures.h"

namespace campsim {
namespace {

// The characters' colours in the cast's order (a cast of more reuses them from the start).
constexpr const char* kCharacterColours[] = {"#c0392b", "#8e5b2a", "#2c7fb8", "#4d4d4d",
                                             "#9b59b6", "#e67e22", "#16a085", "#b7950b"};
constexpr size_t kCharacterColourCount = sizeof kCharacterColours / sizeof kCharacterColours[0];
constexpr const char* kPlayerColour = "#27ae60";
constexpr const char* kOtherColour = "#7f7f7f";

// Binary mode keeps line ends as they are. Closing comes first in the return expression, so the
// file is closed even after a short write, and a failure to flush buffered data counts too.
bool WriteFile(const std::string& path, const std::string& content) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

bool WritePictures(const CampRecord& record, const std::string& directory,
                   std::string* failedPath) {
  // Both documents are built before either file is opened.
  const std::pair<const char*, std::string> pictures[] = {
      {kMapFileName, CampMapSvg(record)}, {kTimelineFileName, CampTimelineSvg(record)}};
  for (const auto& [name, svg] : pictures) {
    std::string path = directory + "/" + name;
    if (!WriteFile(path, svg)) {
      *failedPath = path;
      // Stops at the first failure; a picture written before it stays on disk.
      return false;
    }
  }
  return true;
}

const char* ActorColour(const CampRecord& record, const Actor& actor) {
  if (actor == kPlayer) return kPlayerColour;
  auto it = std::find(record.characters.begin(), record.characters.end(), actor);
  if (it == record.characters.end()) return kOtherColour;
  // The remainder wraps a long cast round the table: the character at index 9 gets colour 9 % 8 =
  // 1.
  return kCharacterColours[static_cast<size_t>(it - record.characters.begin()) %
                           kCharacterColourCount];
}

// Each input character is handled once, so the ampersand of an inserted entity is not escaped
// again. Single quotes pass unchanged, so attribute values need double quotes.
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
