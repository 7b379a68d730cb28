#include "sim/app/game_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace campsim {

GameFolder GameFolderIn(const std::string& outDir) {
  GameFolder folder;
  folder.dir = outDir + "/" + kGameFolderName;
  std::string stem = std::string(kPluginFileName).substr(0, std::strlen(kPluginFileName) - 4);
  folder.plugin = folder.dir + "/" + kPluginFileName;
  folder.settings = folder.dir + "/" + stem + ".ini";
  folder.log = folder.dir + "/" + stem + ".log";
  return folder;
}

bool MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

namespace {

bool CopyFile(const std::string& from, const std::string& to, std::string* error) {
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (in == nullptr) {
    *error = "cannot read the settings file " + from + ": " + std::strerror(errno);
    return false;
  }
  std::FILE* out = std::fopen(to.c_str(), "wb");
  bool copied = out != nullptr;
  char buffer[4096];
  size_t read;
  while (copied && (read = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    copied = std::fwrite(buffer, 1, read, out) == read;
  }
  copied = copied && !std::ferror(in);
  std::fclose(in);
  if (out != nullptr && std::fclose(out) != 0) copied = false;
  if (!copied) *error = "cannot copy the settings file to " + to;
  return copied;
}

}  // namespace

bool PrepareGameFolder(const std::string& outDir, const std::string& settingsFile,
                       std::string* error) {
  GameFolder folder = GameFolderIn(outDir);
  if (!MakeFolders(folder.dir)) {
    *error = "cannot create the game folder " + folder.dir + ": " + std::strerror(errno);
    return false;
  }
  std::remove(folder.log.c_str());
  if (settingsFile.empty()) {
    std::remove(folder.settings.c_str());
    return true;
  }
  return CopyFile(settingsFile, folder.settings, error);
}

}  // namespace campsim
