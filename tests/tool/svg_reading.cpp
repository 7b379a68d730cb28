/*
 * Reads an SVG string into a flat list of elements in document order and estimates where its
 * labels would collide. While Parse runs, expat calls the handlers for tags and text, and they
 * share one ParseState through the user-data pointer. LabelBoxes then turns the parsed text
 * elements into estimated rectangles, which Overlaps compares pair by pair.
 */
#include "svg_reading.h"

#include <expat.h>

namespace svgreading {
namespace {

struct ParseState {
  ParsedSvg* out;
  // One entry per open element, empty if it has no id, so each end tag pops exactly one.
  std::vector<std::string> groups;
  // Indices stay valid when the growing vector moves its elements; pointers would not.
  std::vector<size_t> open;  // the elements not yet closed, by index
};

size_t CodePoints(const std::string& text) {
  size_t count = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so "é" (C3 A9) counts once.
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

ParsedSvg Parse(const std::string& svg) {
  ParsedSvg parsed;
  ParseState state{&parsed, {}, {}};
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto* s = static_cast<ParseState*>(data);
        Element e;
        e.name = name;
        for (size_t i = 0; attributes[i] != nullptr; i += 2) {
          e.attributes[attributes[i]] = attributes[i + 1];
        }
        if (s->out->root.empty()) s->out->root = name;
        // Runs before this element's own id is pushed, so the group is the nearest enclosing id: a
        // rect with id "r" in an id-less g inside g "a" gets "a".
        for (auto it = s->groups.rbegin(); it != s->groups.rend(); ++it) {
          if (!it->empty()) {
            e.group = *it;
            break;
          }
        }
        auto id = e.attributes.find("id");
        s->groups.push_back(id != e.attributes.end() ? id->second : "");
        s->open.push_back(s->out->elements.size());
        s->out->elements.push_back(std::move(e));
      },
      [](void* data, const XML_Char*) {
        auto* s = static_cast<ParseState*>(data);
        s->groups.pop_back();
        s->open.pop_back();
      });
  // Expat may deliver one run of text in several pieces, hence the appending. Only the innermost
  // open element receives it.
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    auto* s = static_cast<ParseState*>(data);
    s->out->text.append(text, static_cast<size_t>(length));
    if (!s->open.empty()) s->out->elements[s->open.back()].text.append(text, length);
  });
  parsed.wellFormed =
      XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), XML_TRUE) == XML_STATUS_OK;
  if (!parsed.wellFormed) {
    // The error and line must be read before the parser is freed. Elements read before the error
    // stay in the result.
    parsed.error = std::string(XML_ErrorString(XML_GetErrorCode(parser))) + " at line " +
                   std::to_string(XML_GetCurrentLineNumber(parser));
  }
  XML_ParserFree(parser);
  return parsed;
}

std::vector<InkBox> LabelBoxes(const ParsedSvg& svg, double fontSize) {
  std::vector<InkBox> boxes;
  for (const Element& e : svg.elements) {
    if (e.name != "text") continue;
    double x = std::stod(e.attributes.at("x")), y = std::stod(e.attributes.at("y"));
    // At size 10, five letters are 27.5 wide; anchored in the middle at x = 100 they span 86.25 to
    // 113.75.
    double width = 0.55 * fontSize * static_cast<double>(CodePoints(e.text));
    auto anchor = e.attributes.find("text-anchor");
    std::string how = anchor == e.attributes.end() ? "start" : anchor->second;
    double left = how == "end" ? x - width : how == "middle" ? x - width / 2 : x;
    boxes.push_back({left, y - 0.7 * fontSize, left + width, y + 0.2 * fontSize, e.text});
  }
  return boxes;
}

std::vector<std::string> Overlaps(const std::vector<InkBox>& boxes) {
  std::vector<std::string> overlaps;
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const InkBox &a = boxes[i], &b = boxes[j];
      // Strict comparisons, so boxes that only share an edge do not overlap.
      if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
        overlaps.push_back("\"" + a.text + "\" and \"" + b.text + "\"");
      }
    }
  }
  return overlaps;
}

}  // namespace svgreading
