// The checks every value of a scene file goes through, with the message each failure gives.

#include <cmath>
#include <cstdio>
#include <cstring>

#include "scene_file/control_name.h"
#include "scene_file/parser_text.h"
#include "scene_file/scene_reading.h"
#include "scene_file/shown_text.h"
#include "text/nearest_name.h"
#include "text/utf8.h"

namespace {

// The hash a message shows as an example: the built-in camp's first model, one a modder can
// look up in camp.toml.
constexpr Hash kExampleModelHash = 0x155E51DB;

// The ranges are written out, so the answer does not depend on the locale, and the bytes of a
// letter outside ASCII are refused.
bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// Names for the game take the same characters as the file's own identifiers, less the hyphen:
// "point-a" may name a point but not a scenario.
bool IsGameNameChar(char c) { return IsIdentifierChar(c) && c != '-'; }

}  // namespace

// An empty text fails, and so does one longer than kMaxIdentifierBytes. ReadIdentifier relies on
// that length check before it copies into a fixed array.
bool IsSceneIdentifier(std::string_view text) {
  bool wellFormed = !text.empty() && text.size() <= kMaxIdentifierBytes;
  for (char c : text) wellFormed = wellFormed && IsIdentifierChar(c);
  return wellFormed;
}

namespace {

// A string value, or nullptr with an error naming what it is instead.
const std::string* AsString(SceneReading& reading, const toml::node& node, const Subject& what,
                            const char* field, const char* expected) {
  // The pointer leads into the parsed node and is good only as long as that node is, so a text
  // that must outlast it goes through StoreText.
  if (const toml::value<std::string>* text = node.as_string()) return &text->get();
  Error(reading, At(node), "%s %s is %s, but it must be %s", what.text, field, KindOf(node),
        expected);
  return nullptr;
}

}  // namespace

// The place is the one toml++ gives, in the text it was handed. Error maps the column back to the
// file, so callers pass it on as it is.
Where At(const toml::node& node) { return {node.source().begin.line, node.source().begin.column}; }
// A message about the key itself, such as an unknown one, points at the key and not at its value.
Where At(const toml::key& key) { return {key.source().begin.line, key.source().begin.column}; }

// Builds the words a message starts with and returns them by value. A text too long for the array
// is cut short, not overrun. The text of an unnamed result may be used only within the same full
// expression.
Subject Describe(const char* format, ...) {
  Subject subject{};
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(subject.text, sizeof subject.text, format, arguments);
  va_end(arguments);
  return subject;
}

// A strict order by line, then column: of two equal places neither is before the other.
bool Before(Where a, Where b) {
  return a.line < b.line || (a.line == b.line && a.column < b.column);
}

void Error(SceneReading& reading, Where where, const char* format, ...) {
  // The errors kept are the first ones in the file, whatever order the parts were read in (a
  // table's keys come in the order of their names): when the list is full, a new error takes
  // the place of the last kept one if it stands before it.
  if (reading.columnsRewritten) where.column = ColumnInFile(where.line, where.column);
  // Counts every error, also those that are not kept, so errorCount can pass kMaxShownSceneErrors
  // and must not be used unchecked as the number of filled slots.
  int index = reading.errorCount++;
  if (index >= kMaxShownSceneErrors) {
    index = 0;
    // Looks for the kept error that stands last in the file. Of several at the same place the one
    // in the highest slot is taken.
    for (int i = 1; i < kMaxShownSceneErrors; ++i)
      if (!Before(reading.errors[i].where, reading.errors[index].where)) index = i;
    if (!Before(where, reading.errors[index].where)) return;
  }
  // A replacement goes into the slot it frees, so the kept errors need not stand in the file's
  // order.
  PendingError& error = reading.errors[index];
  error.where = where;
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(error.text, sizeof error.text, format, arguments);
  va_end(arguments);
}

// The words fit after "is" in the messages of this file, as in "... is a list, but it must be a
// table".
const char* KindOf(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table:
      return "a table";
    case toml::node_type::array:
      return "a list";
    case toml::node_type::string:
      return "a string";
    case toml::node_type::integer:
      return "a whole number";
    case toml::node_type::floating_point:
      return "a number with a fraction";
    case toml::node_type::boolean:
      return "true or false";
    case toml::node_type::date:
    case toml::node_type::time:
    case toml::node_type::date_time:
      return "a date or time";
    case toml::node_type::none:
      break;
  }
  return "nothing";
}

const char* NearestKnown(const char* const* names, size_t count, std::string_view text) {
  // The distance must be below the text's own length, so a text of two bytes may differ by one
  // edit only, and an empty text gets no suggestion.
  const NearestName nearest = FindNearestName({names, count}, text.data(), text.size());
  // Two slips at most, and fewer than the text has bytes: "x1" is no slip of "id".
  if (nearest.name == nullptr || nearest.edits > 2 || nearest.edits >= text.size()) return nullptr;
  return nearest.name;
}

NearestHintText NearestHint(const char* const* names, size_t count, std::string_view text) {
  // With no near name the text stays empty, so a caller can put it at the end of any message
  // without a test of its own.
  NearestHintText hint{};
  if (const char* nearest = NearestKnown(names, count, text))
    std::snprintf(hint.text, sizeof hint.text, " (nearest known: %s)", nearest);
  return hint;
}

// Reports each key of the table that fields does not allow in this use. It returns nothing and
// stops nothing: callers go on to read the keys they know.
void CheckKeys(SceneReading& reading, const toml::table& table, const Subject& what,
               const FieldTable& fields, FieldUses uses) {
  const char* known[kMaxFieldsOfATable];
  size_t knownCount = 0;
  // Takes only the rules meant for this use, so a key that is right elsewhere counts as unknown
  // here and is not suggested either.
  for (size_t i = 0; i < fields.count && knownCount < kMaxFieldsOfATable; ++i)
    if (UsedIn(fields.rules[i], uses)) known[knownCount++] = fields.rules[i].key;
  for (auto&& [key, value] : table) {
    bool isKnown = false;
    for (size_t i = 0; i < knownCount && !isKnown; ++i) isKnown = key.str() == known[i];
    if (isKnown) continue;
    char list[240] = "";
    size_t used = 0;
    if (const char* nearest = NearestKnown(known, knownCount, key.str()))
      used += std::snprintf(list, sizeof list, "nearest known: %s; ", nearest);
    used += std::snprintf(list + used, sizeof list - used, "known: ");
    // snprintf returns the length it wanted, not what it wrote, so used can pass the size of list.
    // The test ends the loop then, before sizeof list - used could wrap round, and the message
    // shows a shortened list.
    for (size_t i = 0; i < knownCount && used < sizeof list; ++i)
      used += std::snprintf(list + used, sizeof list - used, "%s%s", i ? ", " : "", known[i]);
    Error(reading, At(key), "%s has an unknown key %s (%s)", what.text, ShownText(key.str()).text,
          list);
  }
}

const toml::node* Required(SceneReading& reading, const toml::table& table, const Subject& what,
                           const FieldRule& rule) {
  if (const toml::node* node = table.get(rule.key)) return node;
  // A key that is not there has no place of its own, so the error points at the table that lacks
  // it.
  Error(reading, At(table), "%s has no %s, which it needs", what.text, rule.key);
  return nullptr;
}

const toml::table* AsTable(SceneReading& reading, const toml::node& node, const Subject& what,
                           const char* field) {
  if (const toml::table* table = node.as_table()) return table;
  // An empty field leaves out the space as well, for a table that is itself the subject, as an
  // action is in ReadAction.
  Error(reading, At(node), "%s%s%s is %s, but it must be a table", what.text, *field ? " " : "",
        field, KindOf(node));
  return nullptr;
}

const toml::array* AsArray(SceneReading& reading, const toml::node& node, const Subject& what,
                           const char* field) {
  if (const toml::array* array = node.as_array()) return array;
  Error(reading, At(node), "%s %s is %s, but it must be a list", what.text, field, KindOf(node));
  return nullptr;
}

// Both bounds are allowed values. On failure the error is reported and *out keeps what it had, so
// a caller may set a default first.
bool ReadWhole(SceneReading& reading, const toml::node& node, const Subject& what,
               const char* field, int64_t low, int64_t high, int64_t* out) {
  // Nothing is converted: 5.0 is a floating-point node in TOML and is refused, even though it has
  // no fraction.
  const toml::value<int64_t>* number = node.as_integer();
  if (!number) {
    Error(reading, At(node), "%s %s is %s, but it must be a whole number from %lld to %lld",
          what.text, field, KindOf(node), static_cast<long long>(low),
          static_cast<long long>(high));
    return false;
  }
  const int64_t value = number->get();
  if (value < low || value > high) {
    Error(reading, At(node), "%s %s is %lld, outside %lld to %lld", what.text, field,
          static_cast<long long>(value), static_cast<long long>(low), static_cast<long long>(high));
    return false;
  }
  *out = value;
  return true;
}

// Takes numbers written with or without a fraction, so 90 and 90.0 read alike. The bounds are
// included, and *out is written only on success.
bool ReadNumber(SceneReading& reading, const toml::node& node, const Subject& what,
                const char* field, double low, double high, float* out) {
  double value = 0.0;
  if (const toml::value<double>* number = node.as_floating_point()) {
    value = number->get();
  } else if (const toml::value<int64_t>* whole = node.as_integer()) {
    value = static_cast<double>(whole->get());
  } else {
    Error(reading, At(node), "%s %s is %s, but it must be a number from %g to %g", what.text, field,
          KindOf(node), low, high);
    return false;
  }
  // This must come before the range test: a NaN is neither below low nor above high, so it would
  // pass that test and be stored.
  if (!std::isfinite(value)) {
    Error(reading, At(node), "%s %s is %s, but it must be a finite number", what.text, field,
          std::isnan(value) ? "nan" : "infinite");
    return false;
  }
  if (value < low || value > high) {
    Error(reading, At(node), "%s %s is %g, outside %g to %g", what.text, field, value, low, high);
    return false;
  }
  *out = static_cast<float>(value);
  return true;
}

// The format keeps its bounds as numbers that may have a fraction. They are cast to whole ones
// here, which drops any fraction.
bool ReadWhole(SceneReading& reading, const toml::node& node, const Subject& what,
               const FieldRule& rule, int64_t* out) {
  return ReadWhole(reading, node, what, rule.key, static_cast<int64_t>(rule.low),
                   static_cast<int64_t>(rule.high), out);
}

bool ReadNumber(SceneReading& reading, const toml::node& node, const Subject& what,
                const FieldRule& rule, float* out) {
  return ReadNumber(reading, node, what, rule.key, rule.low, rule.high, out);
}

// Only TOML's own true and false will do; 0, 1 and "true" are refused by their type.
bool ReadSwitch(SceneReading& reading, const toml::node& node, const Subject& what,
                const char* field, bool* out) {
  if (const toml::value<bool>* value = node.as_boolean()) {
    *out = value->get();
    return true;
  }
  Error(reading, At(node), "%s %s is %s, but it must be true or false", what.text, field,
        KindOf(node));
  return false;
}

// Checks the spelling only, not whether the game has such a name. The result points into textHome,
// as StoreText gives it.
bool ReadGameName(SceneReading& reading, const toml::node& node, const Subject& what,
                  const char* field, const char** out) {
  const std::string* text =
      AsString(reading, node, what, field, "a name the game knows, in quotes");
  if (!text) return false;
  // The length is counted in bytes, which equals letters here, since each accepted character is a
  // single ASCII byte.
  bool wellFormed = !text->empty() && text->size() <= kMaxGameNameBytes;
  for (char c : *text) wellFormed = wellFormed && IsGameNameChar(c);
  if (!wellFormed) {
    Error(reading, At(node),
          "%s %s %s is not a name the game could have: 1 to %u letters, digits and underscores",
          what.text, field, ShownText(*text).text, static_cast<unsigned>(kMaxGameNameBytes));
    return false;
  }
  *out = StoreText(reading, At(node), text->data(), text->size());
  // StoreText has already reported the error when the store is full, so nothing is said again
  // here.
  return *out != nullptr;
}

// A hash may be written as a name, which is stored and hashed with Joaat, or as the number itself.
// In the second case *name stays null, so callers must expect a hash without a name.
bool ReadHash(SceneReading& reading, const toml::node& node, const Subject& what, const char* field,
              Hash* out, const char** name) {
  *name = nullptr;
  if (const toml::value<std::string>* text = node.as_string()) {
    if (!ReadGameName(reading, node, what, field, name)) return false;
    *out = Joaat(text->get().c_str());
    return true;
  }
  // Tested before ReadWhole so that the message offers both forms, a name or a hash. ReadWhole
  // alone would ask only for a whole number.
  if (!node.is_integer()) {
    Error(reading, At(node), "%s %s is %s, but it must be a name in quotes or a hash such as 0x%X",
          what.text, field, KindOf(node), kExampleModelHash);
    return false;
  }
  int64_t value = 0;
  // The range is that of an unsigned 32-bit hash. A hash written as a negative number, such as -1,
  // is refused, not wrapped to 0xFFFFFFFF.
  if (!ReadWhole(reading, node, what, field, 0, 0xFFFFFFFF, &value)) return false;
  *out = static_cast<Hash>(value);
  return true;
}

bool ReadControl(SceneReading& reading, const toml::node& node, const Subject& what,
                 const char* field, const char** out) {
  const std::string* text =
      AsString(reading, node, what, field, "a control such as \"INPUT_CONTEXT_Y\"");
  if (!text) return false;
  if (!IsGameControlName(*text)) {
    Error(reading, At(node),
          "%s %s %s is not a control name: INPUT_ then capital letters, digits and underscores, "
          "at most %u bytes",
          what.text, field, ShownText(*text).text, static_cast<unsigned>(kMaxGameNameBytes));
    return false;
  }
  *out = StoreText(reading, At(node), text->data(), text->size());
  return *out != nullptr;
}

// Checks the text without storing it, so ReadPlayerText can test every language of a table and
// store just one. The pointer returned leads into the node.
const std::string* CheckShownText(SceneReading& reading, const toml::node& node,
                                  const Subject& what, const FieldRule& rule) {
  const char* field = rule.key;
  // For a text the rule's bounds are lengths in bytes, not letters: "é" counts as two.
  const auto minBytes = static_cast<size_t>(rule.low);
  const auto maxBytes = static_cast<size_t>(rule.high);
  const std::string* text = AsString(reading, node, what, field, "text in quotes");
  if (!text) return nullptr;
  if (text->size() < minBytes || text->size() > maxBytes) {
    Error(reading, At(node), "%s %s is %u bytes long, but it must have %u to %u", what.text, field,
          static_cast<unsigned>(text->size()), static_cast<unsigned>(minBytes),
          static_cast<unsigned>(maxBytes));
    return nullptr;
  }
  for (size_t i = 0; i < text->size();) {
    const Utf8Char c = ReadUtf8Char(text->data() + i, text->size() - i);
    // A size of 0 means the bytes are no UTF-8. It has to end the loop here, as i would otherwise
    // never move on.
    if (c.size == 0 || IsControlCharacter(c.codePoint)) {
      Error(reading, At(node),
            "%s %s %s holds a byte that is not shown text (a control character or no UTF-8) at "
            "byte %u",
            what.text, field, ShownText(*text).text, static_cast<unsigned>(i + 1));
      // The place reported counts bytes from 1: a bad byte right after a single "é" stands at i =
      // 2 and is called byte 3.
      return nullptr;
    }
    i += c.size;
  }
  return text;
}

bool ReadShownText(SceneReading& reading, const toml::node& node, const Subject& what,
                   const FieldRule& rule, const char** out) {
  const std::string* text = CheckShownText(reading, node, what, rule);
  if (!text) return false;
  *out = StoreText(reading, At(node), text->data(), text->size());
  return *out != nullptr;
}

// Reads [from, to] within the rule's bounds. from may be the greater: under a rule of 0 to 24,
// [22, 6] is accepted as written. Neither *from nor *to is written unless the whole window is
// sound.
bool ReadHourWindow(SceneReading& reading, const toml::node& node, const Subject& what,
                    const FieldRule& rule, uint8_t* from, uint8_t* to) {
  const auto first = static_cast<int64_t>(rule.low);
  const auto last = static_cast<int64_t>(rule.high);
  const toml::array* window = node.as_array();
  if (!window || window->size() != 2) {
    Error(reading, At(node),
          "%s %s is %s, but it must be [from, to]: two whole hours of the game's clock", what.text,
          rule.key, window ? "a list of other than two numbers" : KindOf(node));
    return false;
  }
  int64_t fromHour = 0;
  int64_t toHour = 0;
  const Subject hours = Describe("%s %s", what.text, rule.key);
  // The single & is meant: it runs both reads whatever the first gives, so errors in from and to
  // are both reported, where && would stop after the first. The ranges differ by one: under a rule
  // of 0 to 24, from takes 0 to 23 and to takes 1 to 24.
  const bool sound =
      ReadWhole(reading, *window->get(0), hours, "from", first, last - 1, &fromHour) &
      ReadWhole(reading, *window->get(1), hours, "to", first + 1, last, &toHour);
  if (!sound) return false;
  // [6, 6] could be read as no hour or as the whole day, so it is refused, and the message shows
  // how the whole day is written.
  if (fromHour == toHour) {
    Error(reading, At(node),
          "%s %s [%lld, %lld] is an empty window: it ends at the hour it begins (the whole day "
          "is [%lld, %lld])",
          what.text, rule.key, static_cast<long long>(fromHour), static_cast<long long>(toHour),
          static_cast<long long>(first), static_cast<long long>(last));
    return false;
  }
  *from = static_cast<uint8_t>(fromHour);
  *to = static_cast<uint8_t>(toHour);
  return true;
}

// Returns how many hashes were read into out, which needs room for rule.high of them. names may be
// null; otherwise names[i] belongs to out[i] and is null for a hash given as a number.
int ReadHashList(SceneReading& reading, const toml::node& node, const Subject& what,
                 const FieldRule& rule, const char* things, Hash* out, const char** names) {
  const char* key = rule.key;
  const toml::array* list = AsArray(reading, node, what, key);
  if (!list) return 0;
  // An empty list is an error only where the rule's lower bound is above 0; elsewhere it gives 0
  // items without a message.
  if (list->empty() && rule.low > 0) {
    Error(reading, At(node), "%s %s is an empty list: name at least one of the %s, or leave %s out",
          what.text, key, things, key);
    return 0;
  }
  const Subject listed = Describe("%s %s", what.text, key);
  const Subject item = Describe("%s %s item", what.text, key);
  int count = 0;
  for (size_t i = 0; i < list->size(); ++i) {
    const toml::node& value = *list->get(i);
    // Goes by the place in the list, so refused items count towards the limit too.
    if (!WithinLimit(reading, value, listed, static_cast<int>(i), static_cast<int>(rule.high),
                     things))
      break;
    const char* name = nullptr;
    // A refused item is skipped and the next sound one takes its slot, so out has no gaps. The
    // number in the message is the item's place in the list, from 1.
    if (!ReadHash(reading, value, item, Describe("%u", static_cast<unsigned>(i + 1)).text,
                  &out[count], &name))
      continue;
    if (names) names[count] = name;
    ++count;
  }
  return count;
}

// out is a reference to an array of exactly this size, so the compiler refuses a shorter buffer.
bool ReadIdentifier(SceneReading& reading, const toml::node& node, const Subject& what,
                    const char* field, char (&out)[kMaxIdentifierBytes + 1]) {
  const std::string* text = AsString(reading, node, what, field, "a name in quotes");
  if (!text) return false;
  if (!IsSceneIdentifier(*text)) {
    Error(reading, At(node),
          "%s %s %s is not a name the file may use: 1 to %u letters, digits, _ and -", what.text,
          field, ShownText(*text).text, static_cast<unsigned>(kMaxIdentifierBytes));
    return false;
  }
  // IsSceneIdentifier has limited the size to kMaxIdentifierBytes, which leaves the array's last
  // byte for the terminator even at full length.
  std::memcpy(out, text->data(), text->size());
  out[text->size()] = '\0';
  return true;
}

// A point is either the name of one in [points] or three coordinates. Names are looked up in
// reading.points, so the points must have been read before anything that refers to them.
bool ReadPoint(SceneReading& reading, const toml::node& node, const Subject& what,
               const char* field, Vector3* out) {
  if (const toml::value<std::string>* name = node.as_string()) {
    const char* names[kMaxScenePoints];
    for (int i = 0; i < reading.pointCount; ++i) {
      // The names are gathered during the search. If none matches, the array is filled up to
      // pointCount and can serve the nearest-name hint.
      names[i] = reading.points[i].name;
      if (name->get() != reading.points[i].name) continue;
      *out = reading.points[i].point;
      return true;
    }
    Error(reading, At(node), "%s %s names the point %s, but [points] has no such point%s",
          what.text, field, ShownText(name->get()).text,
          NearestHint(names, static_cast<size_t>(reading.pointCount), name->get()).text);
    return false;
  }
  const toml::array* xyz = node.as_array();
  if (!xyz || xyz->size() != 3) {
    Error(reading, At(node),
          "%s %s is %s, but it must be [x, y, z] or the name of a point of [points]", what.text,
          field, xyz ? "a list of other than three numbers" : KindOf(node));
    return false;
  }
  float values[3] = {};
  bool sound = true;
  static const char* const kAxes[] = {"x", "y", "z"};
  for (size_t i = 0; i < 3; ++i) {
    const Subject axis = Describe("%s %s", what.text, field);
    // ReadNumber stands before && sound so that it runs for each axis even after one has failed;
    // the other way round, a bad x would hide a bad y.
    sound = ReadNumber(reading, *xyz->get(i), axis, kAxes[i], -kFarthestCoordinate,
                       kFarthestCoordinate, &values[i]) &&
            sound;
  }
  // The point is written only when all three numbers are sound, so *out never holds a mix of new
  // and old coordinates.
  if (sound) *out = Point(values[0], values[1], values[2]);
  return sound;
}

// Returns the character's index in the scene, or -1 after an error. It sees only characters
// already in the scratch scene, so they must be read before whatever names them.
int FindCharacter(SceneReading& reading, const toml::node& node, const Subject& what,
                  const char* field) {
  const std::string* id = AsString(reading, node, what, field, "the id of a character");
  if (!id) return -1;
  const SceneDefinition& scene = reading.scratch->scene;
  const char* names[kMaxCharacters];
  for (int i = 0; i < scene.characterCount; ++i) {
    // The stored id is an address in textHome, so it is turned into one in the scratch store
    // before it is compared.
    names[i] = ScratchText(reading, scene.characters[i].id);
    if (*id == names[i]) return i;
  }
  Error(reading, At(node), "%s %s names the character %s, but the scene has no such character%s",
        what.text, field, ShownText(*id).text,
        NearestHint(names, static_cast<size_t>(scene.characterCount), *id).text);
  return -1;
}

// Works as FindCharacter does, over the talk's conversations, which must likewise have been read
// first.
int FindConversation(SceneReading& reading, const toml::node& node, const Subject& what,
                     const char* field) {
  const std::string* id = AsString(reading, node, what, field, "the id of a conversation");
  if (!id) return -1;
  const TalkDefinition& talk = reading.scratch->talk;
  const char* names[kMaxConversations];
  for (int i = 0; i < talk.conversationCount; ++i) {
    names[i] = ScratchText(reading, talk.conversations[i].id);
    if (*id == names[i]) return i;
  }
  Error(reading, At(node),
        "%s %s names the conversation %s, but the scene has no such conversation%s", what.text,
        field, ShownText(*id).text,
        NearestHint(names, static_cast<size_t>(talk.conversationCount), *id).text);
  return -1;
}

const char* ScratchText(const SceneReading& reading, const char* stored) {
  // A text whose value had an error was never stored.
  if (stored == nullptr) return "";
  // Stored texts are given out as addresses from textHome, while their bytes are written to the
  // scratch store at the same offset: textHome + 12 is read at bytes + 12.
  return reading.scratch->texts.bytes + (stored - reading.textHome);
}

// Returns an address in textHome, not in the store written here; to read the text back during the
// reading, use ScratchText. Null means the store is full and the error has been reported.
const char* StoreText(SceneReading& reading, Where where, const char* text, size_t size) {
  SceneTextStore& store = reading.scratch->texts;
  // The same name is often written many times (a scenario, a speech line): it is kept once.
  for (size_t at = 0; at < store.used;) {
    // The store is a row of texts, each ended by a zero byte, so the length of one leads to the
    // next: "wait" at 0 takes five bytes and the next text starts at 5.
    const size_t length = std::strlen(store.bytes + at);
    if (length == size && std::memcmp(store.bytes + at, text, size) == 0)
      return reading.textHome + at;
    at += length + 1;
  }
  // The extra byte is for the terminator. The test comes before any write, so a text that does not
  // fit leaves the store unchanged, and a shorter one may still fit later.
  if (store.used + size + 1 > sizeof store.bytes) {
    Error(reading, where, "the scene's texts take more than the %u bytes a scene may hold",
          static_cast<unsigned>(sizeof store.bytes));
    return nullptr;
  }
  const size_t at = store.used;
  std::memcpy(store.bytes + at, text, size);
  store.bytes[at + size] = '\0';
  store.used += size + 1;
  return reading.textHome + at;
}

// count is the item's index from 0. With a limit of 4, indexes 0 to 3 pass and index 4 reports the
// error. Any later index is refused without a message, so a list that is too long gives one error,
// not one for each extra item.
bool WithinLimit(SceneReading& reading, const toml::node& item, const Subject& what, int count,
                 int limit, const char* things) {
  if (count < limit) return true;
  if (count == limit)
    Error(reading, At(item), "%s has more than %d %s, the most it may have", what.text, limit,
          things);
  return false;
}
