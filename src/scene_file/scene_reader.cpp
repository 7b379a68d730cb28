// Reads a scene file: parses it with toml++, reads every part into a scratch copy, and hands the
// copy over only when no part had an error. Runs at the script's start, never in a tick: the
// parser allocates while it reads (its tree is gone when this returns), and the scene itself
// lives in fixed storage.

#include <cstdio>
#include <cstring>

#include "scene_file/parser_text.h"
#include "scene_file/scene_file.h"
#include "scene_file/scene_reading.h"
#include "scene_file/shown_text.h"

namespace {

// The scratch copy is large (every table at its limit), so it is not on the script's stack.
SceneFile gScratch;
SceneReading gReading;

const char* LastPathPart(const char* path) {
  const char* last = path;
  for (const char* c = path; *c != '\0'; ++c) {
    if (*c == '/' || *c == '\\') last = c + 1;
  }
  return last;
}

// The line and column of the byte at offset, counted as the parser counts them.
Where PositionOf(const char* bytes, size_t offset) {
  Where where{1, 1};
  for (size_t i = 0; i < offset; ++i) {
    if (bytes[i] == '\n') {
      ++where.line;
      where.column = 1;
    } else if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) {
      ++where.column;
    }
  }
  return where;
}

void RefuseBeforeParsing(SceneReading& reading, const char* bytes, const PrecheckResult& precheck) {
  const Where where = PositionOf(bytes, precheck.at);
  switch (precheck.fault) {
    case PrecheckFault::kBareLetter:
      Error(reading, where,
            "this is not TOML the reader understands: a letter outside ASCII stands where TOML "
            "does not allow it (outside quoted text and comments, or after a backslash)");
      break;
    case PrecheckFault::kNotUtf8:
      Error(reading, where,
            "this is not TOML the reader understands: the bytes here are not UTF-8");
      break;
    case PrecheckFault::kTooDeep:
      Error(reading, where,
            "the tables and lists here nest %d deep, deeper than the %d a scene file may (each "
            "part of a [header] counts 2, each part of a key and each list 1; a scene needs 8 "
            "at most)",
            precheck.depth, kMaxSceneNesting);
      break;
    case PrecheckFault::kNone:
      break;
  }
}

void ReadName(SceneReading& reading, const toml::table& root) {
  const Subject what = Describe("the scene");
  const toml::node* name = Required(reading, root, what, FieldOf(kSceneFields, "name"));
  if (!name) return;
  SceneFile& scene = *reading.scratch;
  char id[kMaxIdentifierBytes + 1] = {};
  if (!ReadIdentifier(reading, *name, what, "name", id)) return;
  static_assert(sizeof scene.scene.name == sizeof id, "a scene's name is an identifier");
  std::memcpy(scene.scene.name, id, sizeof id);
  scene.nameLine = At(*name).line;
  scene.nameColumn = At(*name).column;
}

// The character whose disappearance means the scene is gone; the first one unless named.
void ReadHeart(SceneReading& reading, const toml::table& root) {
  SceneDefinition& scene = reading.scratch->scene;
  scene.heart = 0;
  if (const toml::node* heart = root.get("heart")) {
    const int index = FindCharacter(reading, *heart, Describe("the scene"), "heart");
    if (index >= 0) scene.heart = index;
  }
}

bool SameNameInAnyCase(const char* a, const char* b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  for (; *a != '\0' && lower(*a) == lower(*b); ++a, ++b) {
  }
  return *a == *b;
}

void FormatMessages(const SceneReading& reading, const SceneFile& file, SceneMessages& messages) {
  char skipped[64];
  if (file.scene.name[0] != '\0')
    std::snprintf(skipped, sizeof skipped, "scene \"%s\" skipped", file.scene.name);
  else
    std::snprintf(skipped, sizeof skipped, "scene skipped");
  const int shown =
      reading.errorCount < kMaxShownSceneErrors ? reading.errorCount : kMaxShownSceneErrors;
  // In the order of the file, which is how a reader mends it; errors at one place keep the
  // order they were found in.
  int order[kMaxShownSceneErrors];
  for (int i = 0; i < shown; ++i) {
    int at = i;
    const Where where = reading.errors[i].where;
    for (; at > 0; --at) {
      if (!Before(where, reading.errors[order[at - 1]].where)) break;
      order[at] = order[at - 1];
    }
    order[at] = i;
  }
  for (int i = 0; i < shown; ++i) {
    const PendingError& error = reading.errors[order[i]];
    std::snprintf(messages.lines[i], sizeof messages.lines[i], "%s line %u, column %u: %s; %s",
                  file.fileName, error.where.line, error.where.column, error.text, skipped);
  }
  messages.count = shown;
  if (reading.errorCount > shown) {
    std::snprintf(messages.lines[shown], sizeof messages.lines[shown],
                  "%s: %d more errors not shown; %s", file.fileName, reading.errorCount - shown,
                  skipped);
    messages.count = shown + 1;
  }
}

}  // namespace

bool ReadSceneFile(const char* bytes, size_t size, const char* fileName, SceneFile& out,
                   SceneMessages& messages, int32_t language) {
  // The tables of languages are read by the shown-text reader, which takes the language.
  static_cast<void>(language);
  messages.count = 0;
  SceneFile& scratch = gScratch;
  SceneReading& reading = gReading;
  // Cleared in place: a value-initialised copy would be built on the script's stack first.
  std::memset(static_cast<void*>(&scratch), 0, sizeof scratch);
  std::memset(static_cast<void*>(&reading), 0, sizeof reading);
  reading.scratch = &scratch;
  reading.textHome = out.texts.bytes;
  std::snprintf(scratch.fileName, sizeof scratch.fileName, "%s", LastPathPart(fileName));

  if (size > kMaxSceneFileBytes) {
    Error(reading, PositionOf(bytes, kMaxSceneFileBytes),
          "the file goes on past %u bytes, the most a scene file may have (it has %u)",
          static_cast<unsigned>(kMaxSceneFileBytes), static_cast<unsigned>(size));
    FormatMessages(reading, scratch, messages);
    return false;
  }
  // Windows editors often begin a UTF-8 file with a byte-order mark; lines and columns count
  // from after it, as the editor shows them.
  if (size >= 3 && std::memcmp(bytes, "\xEF\xBB\xBF", 3) == 0) {
    bytes += 3;
    size -= 3;
  }

  const ParserText text = PrepareParserText(bytes, size);
  if (text.precheck.fault != PrecheckFault::kNone) {
    RefuseBeforeParsing(reading, bytes, text.precheck);
    FormatMessages(reading, scratch, messages);
    return false;
  }
  reading.columnsRewritten = text.bytes != bytes;

  toml::parse_result parsed =
      toml::parse(std::string_view(text.bytes, text.size), std::string_view());
  if (!parsed) {
    const toml::parse_error& error = parsed.error();
    char description[kMaxSceneMessageBytes] = "";
    AppendPrintable(description, sizeof description, error.description());
    Error(reading, {error.source().begin.line, error.source().begin.column},
          "this is not TOML the reader understands: %s", description);
    FormatMessages(reading, scratch, messages);
    return false;
  }
  const toml::table& root = parsed.table();

  CheckKeys(reading, root, Describe("the scene"), kSceneFields);
  ReadName(reading, root);
  ReadPoints(reading, root);
  ReadMapLayers(reading, root);
  ReadCharacters(reading, root);
  ReadHeart(reading, root);
  ReadObjects(reading, root);
  ReadPropsets(reading, root);
  ReadSetup(reading, root);
  ReadRoutines(reading, root);
  ReadTalk(reading, root);

  if (reading.errorCount > 0) {
    FormatMessages(reading, scratch, messages);
    return false;
  }
  out = scratch;
  return true;
}

bool AcceptSceneName(const SceneFile* taken, int takenCount, const SceneFile& candidate,
                     SceneMessages& messages) {
  for (int i = 0; i < takenCount; ++i) {
    if (!SameNameInAnyCase(taken[i].scene.name, candidate.scene.name)) continue;
    if (messages.count > kMaxShownSceneErrors) return false;
    std::snprintf(messages.lines[messages.count], sizeof messages.lines[0],
                  "%s line %u, column %u: the scene's name \"%s\" is already taken by the scene "
                  "of %s; scene \"%s\" of %s skipped",
                  candidate.fileName, candidate.nameLine, candidate.nameColumn,
                  candidate.scene.name, taken[i].fileName, candidate.scene.name,
                  candidate.fileName);
    ++messages.count;
    return false;
  }
  return true;
}
