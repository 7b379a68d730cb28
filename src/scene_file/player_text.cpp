// Text a player sees, in one language or in several. A table of languages is read whole, every
// text of it checked as a plain text is, but only the text the game's language shows is stored:
// the scene's text store holds what plays, not every translation of it.

#include <cstdio>

#include "scene_file/scene_reading.h"
#include "scene_file/shown_text.h"
#include "text/languages.h"

namespace {

void UnknownCode(SceneReading& reading, const toml::key& key, const Subject& what) {
  char known[96] = "";
  size_t used = 0;
  for (int32_t i = 0; i < kLanguageCount && used < sizeof known; ++i)
    used +=
        std::snprintf(known + used, sizeof known - used, "%s%s", i ? ", " : "", kLanguageCodes[i]);
  const char* nearest =
      NearestKnown(kLanguageCodes, static_cast<size_t>(kLanguageCount), key.str());
  Error(reading, At(key), "%s has an unknown language code %s (%s%s%sknown: %s)", what.text,
        ShownText(key.str()).text, nearest ? "nearest known: " : "", nearest ? nearest : "",
        nearest ? "; " : "", known);
}

}  // namespace

bool ReadPlayerText(SceneReading& reading, const toml::node& node, const Subject& what,
                    const FieldRule& rule, const char** out) {
  const toml::table* table = node.as_table();
  if (!table) {
    if (node.is_string()) return ReadShownText(reading, node, what, rule, out);
    Error(reading, At(node),
          "%s %s is %s, but it must be text in quotes or a table of it by language, such as "
          "{ en = \"Chat\", fr = \"Causer\" }",
          what.text, rule.key, KindOf(node));
    return false;
  }
  reading.scratch->hasLanguageTables = true;
  const Subject languages = Describe("%s %s", what.text, rule.key);
  if (table->empty()) {
    Error(reading, At(node),
          "%s is an empty table of languages: give its text in one language at least, such as "
          "{ en = \"...\" }",
          languages.text);
    return false;
  }
  const toml::node* spoken = nullptr;
  const toml::node* english = nullptr;
  const toml::node* first = nullptr;
  bool sound = true;
  for (auto&& [key, value] : *table) {
    const int32_t language = LanguageOfCode(key.str());
    if (language < 0) {
      UnknownCode(reading, key, languages);
      sound = false;
      continue;
    }
    FieldRule inLanguage = rule;
    inLanguage.key = kLanguageCodes[language];
    if (!CheckShownText(reading, value, languages, inLanguage)) {
      sound = false;
      continue;
    }
    if (language == reading.language) spoken = &value;
    if (language == kEnglish) english = &value;
    // The table's keys come in the order of their names, not as written.
    if (!first || Before(At(value), At(*first))) first = &value;
  }
  if (!sound) return false;
  const toml::node* shown = spoken ? spoken : english ? english : first;
  const std::string& text = shown->as_string()->get();
  *out = StoreText(reading, At(*shown), text.data(), text.size());
  return *out != nullptr;
}
