/*
 * Works out the paths of a run's game folder and fills it. GameFolderIn only joins strings;
 * PrepareGameFolder takes its paths, makes the folders, clears what an earlier run left, copies
 * the scene files in and settles the .ini last. A folder, read or write that fails puts its reason
 * in *error and ends the work there, with the earlier steps left in place. WriteSettings also
 * serves a Wine run, which has it write to a path of its own.
 */
#include "sim/app/game_folder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace campsim {

GameFolder GameFolderIn(const std::string& outDir) {
  GameFolder folder;
  folder.dir = outDir + "/" + kGameFolderName;
  // Drops the four characters of the extension: "CampScene.asi" has 13, so 9 stay and the stem is
  // "CampScene". A plugin name with a longer or shorter extension would need another count.
  std::string stem = std::string(kPluginFileName).substr(0, std::strlen(kPluginFileName) - 4);
  folder.plugin = folder.dir + "/" + kPluginFileName;
  folder.settings = folder.dir + "/" + stem + ".ini";
  folder.log = folder.dir + "/" + stem + ".log";
  folder.scenes = folder.dir + "/" + stem + "/scenes";
  return folder;
}

bool MakeFolders(const std::string& path) {
  // Starting at 1 skips a leading slash, which would give an empty first part. "/a/b" makes "/a"
  // and then "/a/b": with no slash left, substr takes the whole path and the loop ends after it.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    // A folder that is already there counts as made, so a second run can use the same path. On
    // failure errno is still mkdir's, and callers put it into their messages.
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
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
  bool failed = std::ferror(in) != 0;
  // Kept before fclose, which may set errno itself.
  int cause = errno;
  std::fclose(in);
  if (failed)
    *error = std::string("cannot read ") + what + " " + path + ": " + std::strerror(cause);
  return !failed;
}

bool WriteFile(const std::string& path, const std::string& bytes, std::string* error) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  bool written = out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // Buffered bytes may reach the file only at fclose, so its failure is a failed write too.
  if (out != nullptr && std::fclose(out) != 0) written = false;
  if (!written) *error = "cannot write " + path;
  return written;
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An earlier run's scenes would play in this one: the folder starts empty.
bool EmptyFolder(const std::string& path, std::string* error) {
  if (!MakeFolders(path)) {
    *error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  DIR* dir = opendir(path.c_str());
  if (dir == nullptr) {
    *error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") std::remove((path + "/" + name).c_str());
  }
  closedir(dir);
  return true;
}

}  // namespace

bool PrepareGameFolder(const std::string& outDir, const GameFolderContents& contents,
                       std::string* error) {
  GameFolder folder = GameFolderIn(outDir);
  if (!MakeFolders(folder.dir)) {
    *error = "cannot create the game folder " + folder.dir + ": " + std::strerror(errno);
    return false;
  }
  std::remove(folder.log.c_str());
  if (!EmptyFolder(folder.scenes, error)) return false;
  for (const std::string& scene : contents.scenes) {
    std::string bytes;
    if (!ReadFile(scene, "the scene file", &bytes, error)) return false;
    std::string to = folder.scenes + "/" + BaseName(scene);
    struct stat info;
    // The scenes folder was emptied above, so a file found here was copied by this run: "a/x" and
    // "b/x" both go to "x", and the second stops the run instead of replacing the first.
    if (stat(to.c_str(), &info) == 0) {
      *error = "two scene files named " + BaseName(scene) + ": " + scene;
      return false;
    }
    if (!WriteFile(to, bytes, error)) return false;
  }
  // A tail without a file still goes on to WriteSettings. A Wine run ends here, as main clears
  // both fields for it.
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
  // Keeps the tail off the file's last line when that has no line end. An empty file gets none.
  if (!settings.empty() && settings.back() != '\n') settings += '\n';
  return WriteFile(to, settings + contents.settingsTail, error);
}

}  // namespace campsim
