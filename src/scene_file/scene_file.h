#pragma once

// A scene file read into what the stages play: the scene's definition, its talk and the text
// store both point into. Reading happens once, at the script's start, never in a tick; the
// result lives in fixed storage.
//
// A scene is taken whole or not at all: a file with any error leaves the caller's SceneFile as
// it was and says every error (up to kMaxShownSceneErrors, then how many more) with the file's
// name, the line and column, what is wrong and that the scene was skipped. These messages are
// what the plugin logs and what camp_sim --check prints.

#include <cstddef>
#include <cstdint>

#include "scene/scene_definition.h"
#include "talk/talk_definition.h"
#include "text/languages.h"

// Where a scene's texts live: every const char* of its definitions points in here, so a scene
// is one block of plain data with nothing allocated.
struct SceneTextStore {
  char bytes[kSceneTextStoreBytes];
  size_t used;
};

constexpr size_t kMaxSceneFileNameBytes = 63;

struct SceneFile {
  SceneDefinition scene;
  TalkDefinition talk;
  SceneTextStore texts;
  char fileName[kMaxSceneFileNameBytes + 1];  // as messages name it: the file's own name
  uint32_t nameLine;                          // where the scene's name stands in its file
  uint32_t nameColumn;
  // Some text a player sees is written as a table of languages: the plugin reads the file again
  // in the game's language.
  bool hasLanguageTables;
};

constexpr int kMaxShownSceneErrors = 20;
constexpr size_t kMaxSceneMessageBytes = 512;

struct SceneMessages {
  char lines[kMaxShownSceneErrors + 1][kMaxSceneMessageBytes];  // the last: how many more
  int count;
};

// Reads the scene in bytes[0..size). fileName is only for the messages; a path is cut to its
// last part. On success `out` holds the scene (its texts point into out.texts) and `messages` is
// empty; on an error `out` is untouched and `messages` says why. Not for a tick: the parser
// allocates while it reads.
// language: the game's, as kLanguageCodes orders them; a text written as a table of languages is
// read in it, else in en, else as the first written.
bool ReadSceneFile(const char* bytes, size_t size, const char* fileName, SceneFile& out,
                   SceneMessages& messages, int32_t language = kEnglish);

// Whether `candidate` may stand beside the scenes already taken: two scenes of one name (in any
// case) cannot both play, since the settings and the log tell scenes apart by name. The scene
// taken first stays; on a clash the message, appended to `messages`, names both files.
bool AcceptSceneName(const SceneFile* taken, int takenCount, const SceneFile& candidate,
                     SceneMessages& messages);

// The built-in camp as a scene file, embedded in the plugin when it is built.
const char* BuiltInSceneText();
size_t BuiltInSceneSize();
constexpr const char* kBuiltInSceneFileName = "camp.toml";
