#pragma once

// Reading scene files in tests: from the repository's scenes/ folder or from text written in the
// test, with every message of a refused file at hand.

#include <string>
#include <vector>

#include "scene_file/scene_file.h"

std::string ReadRepositoryScene(const std::string& relativePath);

struct SceneReadResult {
  bool accepted;
  std::vector<std::string> messages;
};

// Reads text as the file fileName into `out`, its tables of languages in `language`.
SceneReadResult ReadSceneText(const std::string& text, SceneFile& out,
                              const char* fileName = "test.toml", int32_t language = kEnglish);
