#pragma once

// Keeps every host event in order (or only streams it to an observer, for long runs) and
// answers the questions tests ask of the record.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/event.h"

namespace sim {

class Recorder {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);
  using Observer = std::function<void(const Event&)>;

  // Off: events are not stored (memory stays flat), only counted and passed to the observer.
  void SetKeepEvents(bool keep) { keep_ = keep; }
  bool KeepsEvents() const { return keep_; }
  void SetObserver(Observer observer) { observer_ = std::move(observer); }
  void Add(Event event);
  void Clear() { events_.clear(); }

  const std::vector<Event>& Events() const { return events_; }
  size_t Size() const { return events_.size(); }
  const Event& operator[](size_t i) const { return events_[i]; }
  uint64_t NativeCallsSeen() const { return nativeCallsSeen_; }

  // Indices of native calls of one native, in [from, to).
  std::vector<size_t> Calls(uint64_t hash, size_t from = 0, size_t to = npos) const;
  std::vector<size_t> Calls(const char* name, size_t from = 0, size_t to = npos) const;
  size_t Count(uint64_t hash) const { return Calls(hash).size(); }
  size_t Count(const char* name) const { return Calls(name).size(); }
  // First native call of that hash at an index >= from, or npos.
  size_t Next(uint64_t hash, size_t from) const;
  size_t Next(const char* name, size_t from) const;
  // Indices of the scriptWait events, and of any event of a kind.
  std::vector<size_t> Waits(size_t from = 0, size_t to = npos) const;
  std::vector<size_t> OfKind(EventKind kind) const;
  // Indices of the native calls strictly between two indices.
  std::vector<size_t> NativesBetween(size_t after, size_t before) const;
  // The native calls after the wait at index waitIndex, up to the next wait (or the end).
  std::vector<size_t> NativesAfterWait(size_t waitIndex) const;
  // Catalogue names of the native calls strictly between two indices: easy sequence checks.
  std::vector<std::string> NamesBetween(size_t after, size_t before) const;
  // The last index (npos when empty) and the first native call of a failure, if any.
  size_t Last() const { return events_.empty() ? npos : events_.size() - 1; }
  size_t FirstFailure() const;

  // Readable listing of events [center - radius, center + radius], marking center.
  std::string Dump(size_t center, size_t radius = 15) const;
  std::string DumpAll() const;
  // The normalised trace, one line per event: no pointer values, strings by content.
  std::string Trace() const;

 private:
  bool keep_ = true;
  Observer observer_;
  std::vector<Event> events_;
  uint64_t nativeCallsSeen_ = 0;
};

}  // namespace sim
