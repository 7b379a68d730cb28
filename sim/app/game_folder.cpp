/*
 * Lays out the folder a run's plugin is played from and fills it. GameFolderIn only works out
 * paths and touches no disk; PrepareGameFolder creates the folders, clears what an earlier run
 * left, copies the scenes in and leaves the settings to WriteSettings. The first failure reported
 * through *error ends the work, and what was written before it stays on disk.
 */
#include "sim/app/game_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace campsim {

GameFolder GameFolderIn(const std::string& outDir) {
  GameFolder folder;
  folder.dir = outDir + "/" + kGameFolderName;
  // Drops the four characters of ".asi": of the 13 in "CampScene.asi" the first 9 remain,
  // "CampScene". An extension of another length would need another number here.
  std::string stem = std::string(kPluginFileName).substr(0, std::strlen(kPluginFileName) - 4);
  folder.plugin = folder.dir + "/" + kPluginFileName;
  folder.settings = folder.dir + "/" + stem + ".ini";
  folder.log = folder.dir + "/" + stem + ".log";
  folder.scenes = folder.dir + "/" + stem + "/scenes";
  return folder;
}

namespace {

// Paths are UTF-8 on every system; on Windows the folder calls take them as UTF-16 through this.
std::filesystem::path FileSystemPath(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

}  // namespace

bool MakeFolders(const std::string& path, std::string* error) {
  std::error_code failure;
  // The returned bool is false for a folder that already exists too, so only the error code tells
  // a failure.
  std::filesystem::create_directories(FileSystemPath(path), failure);
  if (failure) *error = "cannot create " + path + ": " + failure.message();
  return !failure;
}

namespace {

// `what` names the file in a message: "the settings file".
bool ReadFile(const std::string& path, const char* what, std::string* bytes, std::string* error) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) {
    *error = std::string("cannot read ") + what + " " + path + ": " + std::strerror(errno);
    return false;
  }
  char buffer[4096];
  size_t read;
  while ((read = std::fread(buffer, 1, sizeof buffer, in)) > 0) bytes->append(buffer, read);
  // fread gives 0 at the end of the file and on an error alike; ferror tells them apart. errno is
  // kept before fclose, which may change it.
  bool failed = std::ferror(in) != 0;
  int cause = errno;
  std::fclose(in);
  if (failed)
    *error = std::string("cannot read ") + what + " " + path + ": " + std::strerror(cause);
  return !failed;
}

bool WriteFile(const std::string& path, const std::string& bytes, std::string* error) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  bool written = out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // Buffered bytes may reach the disk only at the close, so a full disk can show up here first.
  if (out != nullptr && std::fclose(out) != 0) written = false;
  if (!written) *error = "cannot write " + path;
  return written;
}

std::string BaseName(const std::string& path) {
#if defined(_WIN32)
  size_t slash = path.find_last_of("/\\");
#else
  size_t slash = path.find_last_of('/');
#endif
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An earlier run's scenes would play in this one: the folder starts empty.
bool EmptyFolder(const std::string& path, std::string* error) {
  if (!MakeFolders(path, error)) return false;
  std::error_code failure;
  // increment with an error code, as ++ would throw. An error also ends the loop, so it is looked
  // at once more below.
  for (std::filesystem::directory_iterator entry(FileSystemPath(path), failure), end;
       !failure && entry != end; entry.increment(failure)) {
    std::error_code ignored;
    std::filesystem::remove(entry->path(), ignored);
  }
  if (failure) *error = "cannot read " + path + ": " + failure.message();
  return !failure;
}

}  // namespace

bool PrepareGameFolder(const std::string& outDir, const GameFolderContents& contents,
                       std::string* error) {
  GameFolder folder = GameFolderIn(outDir);
  if (!MakeFolders(folder.dir, error)) {
    *error = "the game folder: " + *error;
    return false;
  }
  std::remove(folder.log.c_str());
  if (!EmptyFolder(folder.scenes, error)) return false;
  for (const std::string& scene : contents.scenes) {
    std::string bytes;
    if (!ReadFile(scene, "the scene file", &bytes, error)) return false;
    std::string to = folder.scenes + "/" + BaseName(scene);
    std::error_code ignored;
    // The folder was emptied above, so a file met here should come from this run: a/x.scene and
    // b/x.scene would both land on x.scene.
    if (std::filesystem::exists(FileSystemPath(to), ignored)) {
      *error = "two scene files named " + BaseName(scene) + ": " + scene;
      return false;
    }
    if (!WriteFile(to, bytes, error)) return false;
  }
  if (contents.settingsFile.empty() && contents.settingsTail.empty()) {
    std::remove(folder.settings.c_str());
    return true;
  }
  return WriteSettings(contents, folder.settings, error);
}

bool WriteSettings(const GameFolderContents& contents, const std::string& to, std::string* error) {
  std::string settings;
  if (!contents.settingsFile.empty() &&
      !ReadFile(contents.settingsFile, "the settings file", &settings, error)) {
    return false;
  }
  // Keeps the tail's first line from running on into a last line that has no line break. An empty
  // file gets none.
  if (!settings.empty() && settings.back() != '\n') settings += '\n';
  return WriteFile(to, settings + contents.settingsTail, error);
}

}  // namespace campsim
