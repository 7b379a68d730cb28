#pragma once

// The plugin's log as it grows: after each frame, the lines completed since the last look.
// The plugin starts its log afresh each time it is loaded; the run says so before a load
// (Restart), and a file that got shorter than what was read is read again from its start.

#include <cstdint>
#include <string>
#include <vector>

namespace campsim {

class LogWatcher {
 public:
  explicit LogWatcher(std::string path) : path_(std::move(path)) {}

  // Lines without their line ends; an unfinished last line waits for its end. A file that is
  // missing or unreadable has no lines yet.
  std::vector<std::string> NewLines();
  void Restart();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  uint64_t offset_ = 0;
  std::string partial_;
};

// The bytes of a file from `offset` to its end, at most `most` of them, and its size; false when
// it cannot be opened. Paths are UTF-8 on every platform (on Windows they are opened as UTF-16,
// never through the ANSI code page), and the file is opened so that its writer may go on
// writing, replace or delete it meanwhile.
bool ReadFileTail(const std::string& path, uint64_t offset, uint64_t most, std::string* bytes,
                  uint64_t* size);

}  // namespace campsim
