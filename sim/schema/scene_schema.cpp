/*
 * Builds the scene format's JSON Schema from the reader's own field tables and returns it as text.
 * SceneSchemaJson starts at the root table; TableSchema and ValueSchema then call each other down
 * through nested tables, giving a tree of Json values that Print writes out at the end. Subtrees
 * are held by value, so no state is shared between calls. Members print in the order they were
 * added, so the same tables give the same bytes, which comparing the result with a stored copy
 * relies on. A table that contained itself would make the recursion endless.
 */
#include "sim/schema/scene_schema.h"

#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "scene_file/scene_format.h"
#include "text/languages.h"

namespace campsim {
namespace {

// A JSON value under construction: a scalar already written out, or an object or list of
// values, written with two spaces a level when the schema is printed.
struct Json {
  enum class Form { Scalar, Object, List } form = Form::Scalar;
  std::string scalar;
  std::vector<std::pair<std::string, Json>> members;  // an object's, in the order added
  std::vector<Json> items;                            // a list's

  // Appends without looking for the key, so a key added twice prints twice. The reference returned
  // is to the object the chain began with, often a temporary, so the helpers below return Json by
  // value to copy it out in time.
  Json& Add(const std::string& key, Json value) {
    members.emplace_back(key, std::move(value));
    return *this;
  }
};

Json Object() { return Json{Json::Form::Object, {}, {}, {}}; }
Json List(std::vector<Json> items) { return Json{Json::Form::List, {}, {}, std::move(items)}; }
Json Raw(std::string text) { return Json{Json::Form::Scalar, std::move(text), {}, {}}; }

Json Text(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else {
      quoted += c;
    }
  }
  return Raw(quoted + "\"");
}

Json Number(double value) {
  char text[32];
  // Whole values print without a point or exponent, 4294967295.0 as 4294967295. Others get 17
  // significant digits, enough to read back the same double. Limits must be finite, as JSON has no
  // way to write infinity.
  if (value == std::floor(value) && std::fabs(value) < 1e15)
    std::snprintf(text, sizeof text, "%.0f", value);
  else
    std::snprintf(text, sizeof text, "%.17g", value);
  return Raw(text);
}

// The opening bracket goes where the output stands, after a key or an indent; depth places only
// the lines that follow. At depth 0 members are indented two spaces and the closing bracket none.
void Print(const Json& value, int depth, std::string& out) {
  const std::string indent(static_cast<size_t>(2 * (depth + 1)), ' ');
  const std::string closing(static_cast<size_t>(2 * depth), ' ');
  switch (value.form) {
    case Json::Form::Scalar:
      out += value.scalar;
      return;
    case Json::Form::Object:
      out += "{";
      for (size_t i = 0; i < value.members.size(); ++i) {
        out += (i ? ",\n" : "\n") + indent + Text(value.members[i].first).scalar + ": ";
        Print(value.members[i].second, depth + 1, out);
      }
      out += value.members.empty() ? "}" : "\n" + closing + "}";
      return;
    case Json::Form::List:
      out += "[";
      for (size_t i = 0; i < value.items.size(); ++i) {
        out += (i ? ",\n" : "\n") + indent;
        Print(value.items[i], depth + 1, out);
      }
      out += value.items.empty() ? "]" : "\n" + closing + "]";
      return;
  }
}

Json Typed(const char* type) { return Object().Add("type", Text(type)); }

Json WholeFrom(double low, double high) {
  return Typed("integer").Add("minimum", Number(low)).Add("maximum", Number(high));
}

// JSON Schema patterns match anywhere in a text, so each pattern passed here needs its own ^ and $
// to cover the whole of it.
Json Pattern(const char* pattern, double fewest, double most) {
  return Typed("string")
      .Add("pattern", Text(pattern))
      .Add("minLength", Number(fewest))
      .Add("maxLength", Number(most));
}

Json AnyOf(std::vector<Json> choices) { return Object().Add("anyOf", List(std::move(choices))); }

Json IdentifierText(double most) { return Pattern("^[A-Za-z0-9_-]+$", 1, most); }

Json Place(const FieldRule& rule) {
  // One range serves all three coordinates; the other choice is a place given by name.
  Json coordinates =
      Typed("array")
          .Add("items",
               Typed("number").Add("minimum", Number(rule.low)).Add("maximum", Number(rule.high)))
          .Add("minItems", Number(3))
          .Add("maxItems", Number(3));
  return AnyOf({std::move(coordinates), IdentifierText(kMaxIdentifierBytes)});
}

Json Hash() {
  return AnyOf({Pattern("^[A-Za-z0-9_]+$", 1, kMaxGameNameBytes), WholeFrom(0, 4294967295.0)});
}

Json ShownText(const FieldRule& rule) {
  return Pattern("^[^\\u0000-\\u001F\\u007F-\\u009F]*$", rule.low, rule.high);
}

// The text itself, or a table of it by the game's language codes, with one text at least.
Json PlayerText(const FieldRule& rule) {
  std::vector<Json> codes;
  for (const char* code : kLanguageCodes) codes.push_back(Text(code));
  // With no properties listed, additionalProperties applies to the value under every key, while
  // propertyNames limits the keys themselves.
  Json languages = Typed("object")
                       .Add("propertyNames", Object().Add("enum", List(std::move(codes))))
                       .Add("additionalProperties", ShownText(rule))
                       .Add("minProperties", Number(1));
  return AnyOf({ShownText(rule), std::move(languages)});
}

Json TableSchema(const FieldTable& table, FieldUses uses);

// A text's maxLength counts letters where the reader counts bytes: the two agree on ASCII, and
// the reader has the last word on the rest.
Json ValueSchema(const FieldRule& rule) {
  switch (rule.kind) {
    case FieldKind::Identifier:
    case FieldKind::Reference:
      return IdentifierText(rule.high);
    case FieldKind::ShownText:
      return ShownText(rule);
    case FieldKind::PlayerText:
      return PlayerText(rule);
    case FieldKind::GameName:
      return Pattern("^[A-Za-z0-9_]+$", rule.low, rule.high);
    case FieldKind::Hash:
      return Hash();
    // A low of 0 needs no minItems, since a missing one already means none are required.
    case FieldKind::HashList: {
      Json list = Typed("array").Add("items", Hash());
      if (rule.low > 0) list.Add("minItems", Number(rule.low));
      return list.Add("maxItems", Number(rule.high));
    }
    case FieldKind::Control:
      return Typed("string")
          .Add("pattern", Text("^INPUT_[A-Z0-9_]+$"))
          .Add("maxLength", Number(rule.high));
    case FieldKind::Whole:
      return WholeFrom(rule.low, rule.high);
    case FieldKind::Number:
      return Typed("number").Add("minimum", Number(rule.low)).Add("maximum", Number(rule.high));
    case FieldKind::Switch:
      return Typed("boolean");
    // Accepts true alone, where a Switch also takes false.
    case FieldKind::On:
      return Object().Add("const", Raw("true"));
    case FieldKind::Place:
      return Place(rule);
    case FieldKind::NamedPlaces: {
      // The outer rule's high counts places, so the range of a coordinate has to come from a rule
      // made here.
      const FieldRule place{
          "", FieldKind::Place, Presence::Optional, -kFarthestCoordinate, kFarthestCoordinate, ""};
      return Typed("object")
          .Add("propertyNames", IdentifierText(kMaxIdentifierBytes))
          .Add("additionalProperties", Place(place))
          .Add("maxProperties", Number(rule.high));
    }
    // Either one whole number or a pair, each within the same range; the order of the pair is not
    // checked.
    case FieldKind::Variation:
      return AnyOf(
          {WholeFrom(rule.low, rule.high), Typed("array")
                                               .Add("items", WholeFrom(rule.low, rule.high))
                                               .Add("minItems", Number(2))
                                               .Add("maxItems", Number(2))});
    // A list under items is matched by position in draft-07. With a range of 0 to 24, the first
    // hour may be 0 to 23 and the second 1 to 24; [22, 6] passes, [6, 6] does not.
    case FieldKind::HourWindow:
      // Two items that differ: a window that ends at the hour it begins is empty.
      return Typed("array")
          .Add("items",
               List({WholeFrom(rule.low, rule.high - 1), WholeFrom(rule.low + 1, rule.high)}))
          .Add("minItems", Number(2))
          .Add("maxItems", Number(2))
          .Add("uniqueItems", Raw("true"));
    case FieldKind::Table:
      return TableSchema(*rule.table, rule.uses);
    case FieldKind::TableList: {
      Json list = Typed("array").Add("items", TableSchema(*rule.table, rule.uses));
      if (rule.low > 0) list.Add("minItems", Number(rule.low));
      return list.Add("maxItems", Number(rule.high));
    }
  }
  return Object();
}

Json TableSchema(const FieldTable& table, FieldUses uses) {
  Json properties = Object();
  std::vector<Json> required;
  std::vector<Json> oneOf;
  for (size_t i = 0; i < table.count; ++i) {
    const FieldRule& rule = table.rules[i];
    // A key left out here is refused in this table, because additionalProperties is false below.
    if (!UsedIn(rule, uses)) continue;
    // The key's own description, in place of its table's.
    Json value = Object().Add("description", Text(rule.description));
    // The loop's range is a member of the returned temporary, which keeps that whole Json alive
    // until the loop ends, so its members can be moved out.
    for (auto& member : ValueSchema(rule).members)
      if (member.first != "description") value.Add(member.first, std::move(member.second));
    properties.Add(rule.key, std::move(value));
    if (rule.presence == Presence::Required) required.push_back(Text(rule.key));
    // All such keys of a table form one group, and exactly one choice must match. With keys a and
    // b, giving neither matches none and giving both matches two, so both cases are refused.
    if (rule.presence == Presence::OneOf)
      oneOf.push_back(Object().Add("required", List({Text(rule.key)})));
  }
  Json schema = Typed("object").Add("description", Text(table.description));
  schema.Add("properties", std::move(properties));
  if (!required.empty()) schema.Add("required", List(std::move(required)));
  if (!oneOf.empty()) schema.Add("oneOf", List(std::move(oneOf)));
  return schema.Add("additionalProperties", Raw("false"));
}

}  // namespace

std::string SceneSchemaJson() {
  Json schema = Object()
                    .Add("$schema", Text("http://json-schema.org/draft-07/schema#"))
                    .Add("title", Text("Scene file"));
  // The root table's members are laid beside $schema and title, not nested under a key, so the
  // document itself is the schema of a scene.
  for (auto& member : TableSchema(kSceneFields, kUsedEverywhere).members)
    schema.Add(member.first, std::move(member.second));
  std::string out;
  Print(schema, 0, out);
  return out + "\n";
}

}  // namespace campsim
