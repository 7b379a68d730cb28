#include "sim/scenario/log_watcher.h"

namespace campsim {
namespace {

// Far more than the plugin writes between two frames; the rest comes after the next frame.
constexpr uint64_t kMostPerLook = 1 << 20;

}  // namespace

void LogWatcher::Restart() {
  offset_ = 0;
  partial_.clear();
}

std::vector<std::string> LogWatcher::NewLines() {
  std::vector<std::string> lines;
  std::string bytes;
  uint64_t size = 0;
  if (!ReadFileTail(path_, offset_, kMostPerLook, &bytes, &size)) return lines;
  if (size < offset_) {
    Restart();
    if (!ReadFileTail(path_, 0, kMostPerLook, &bytes, &size)) return lines;
  }
  offset_ += bytes.size();
  partial_ += bytes;
  size_t start = 0;
  for (size_t end; (end = partial_.find('\n', start)) != std::string::npos; start = end + 1) {
    size_t length = end - start;
    if (length > 0 && partial_[end - 1] == '\r') --length;
    lines.push_back(partial_.substr(start, length));
  }
  partial_.erase(0, start);
  return lines;
}

}  // namespace campsim
