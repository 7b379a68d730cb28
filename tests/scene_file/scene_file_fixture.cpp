/*
 * Loads scene text for the tests, from the repository's scenes folder or a string, and copies the
 * reader's messages into strings of their own, so that they outlive the local SceneMessages.
 */
#include "scene_file_fixture.h"

#include <fstream>
#include <sstream>

std::string ReadRepositoryScene(const std::string& relativePath) {
  std::ifstream file(std::string(CAMP_SCENES_DIR) + "/" + relativePath, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

SceneReadResult ReadSceneText(const std::string& text, SceneFile& out, const char* fileName,
                              int32_t language) {
  SceneMessages messages{};
  SceneReadResult result{};
  result.accepted = ReadSceneFile(text.data(), text.size(), fileName, out, messages, language);
  for (int i = 0; i < messages.count; ++i) result.messages.emplace_back(messages.lines[i]);
  return result;
}
