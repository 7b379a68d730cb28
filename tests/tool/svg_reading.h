#pragma once

// The pictures as a reader sees them: an SVG document read by a real XML parser (expat), and
// where its labels' letters fall on the page.

#include <map>
#include <string>
#include <vector>

namespace svgreading {

// What the parser saw: whether the document is well-formed, and each element with its
// attributes and the id of the group it is in.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string group;
  std::string text;  // its own character data
};
struct ParsedSvg {
  bool wellFormed = false;
  std::string error;
  std::string root;
  std::vector<Element> elements;
  std::string text;  // all character data

  size_t Count(const std::string& group, const std::string& name,
               const std::string& cls = "") const {
    size_t count = 0;
    for (const Element& e : elements) {
      auto found = e.attributes.find("class");
      bool classMatches = cls.empty() || (found != e.attributes.end() && found->second == cls);
      count += e.group == group && e.name == name && classMatches ? 1 : 0;
    }
    return count;
  }
};

ParsedSvg Parse(const std::string& svg);

// Where a label's letters fall: its baseline at (x, y), anchored at its start, middle or end.
// A sans-serif face at font size F: capitals rise about 0.7 F above the baseline, descenders
// drop about 0.2 F below it, and a letter is about 0.55 F wide on average.
struct InkBox {
  double left, top, right, bottom;
  std::string text;
};

// The boxes of every text element, all at one font size.
std::vector<InkBox> LabelBoxes(const ParsedSvg& svg, double fontSize);
// Each pair of boxes that overlap, named by their texts.
std::vector<std::string> Overlaps(const std::vector<InkBox>& boxes);

}  // namespace svgreading
