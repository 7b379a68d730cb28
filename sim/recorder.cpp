/*
 * Stores events in order and answers questions about them by linear scans. Where the answer is a
 * position, it is an index into the stored list, so one result can bound the next search. The
 * overloads that take a name hash it and share the hash version. With storing switched off the
 * list stops growing, and the queries find nothing new.
 */
#include "sim/recorder.h"

#include <algorithm>
#include <cstdio>

#include "sim/catalogue.h"
#include "sim/format.h"

namespace sim {

// The native count rises even when nothing is stored, and Clear leaves it alone. The observer has
// to run before the push, because the move empties the event. While it runs, Size() is still the
// index this event gets if it is kept.
void Recorder::Add(Event event) {
  if (event.kind == EventKind::Native) ++nativeCallsSeen_;
  if (observer_) observer_(event);
  if (keep_) events_.push_back(std::move(event));
}

std::vector<size_t> Recorder::Calls(uint64_t hash, size_t from, size_t to) const {
  std::vector<size_t> found;
  to = std::min(to, events_.size());
  for (size_t i = from; i < to; ++i) {
    if (events_[i].kind == EventKind::Native && events_[i].hash == hash) found.push_back(i);
  }
  return found;
}

std::vector<size_t> Recorder::Calls(const char* name, size_t from, size_t to) const {
  return Calls(HashOf(name), from, to);
}

size_t Recorder::Next(uint64_t hash, size_t from) const {
  for (size_t i = from; i < events_.size(); ++i) {
    if (events_[i].kind == EventKind::Native && events_[i].hash == hash) return i;
  }
  return npos;
}

size_t Recorder::Next(const char* name, size_t from) const { return Next(HashOf(name), from); }

std::vector<size_t> Recorder::Waits(size_t from, size_t to) const {
  std::vector<size_t> found;
  to = std::min(to, events_.size());
  for (size_t i = from; i < to; ++i) {
    if (events_[i].kind == EventKind::Wait) found.push_back(i);
  }
  return found;
}

std::vector<size_t> Recorder::OfKind(EventKind kind) const {
  std::vector<size_t> found;
  for (size_t i = 0; i < events_.size(); ++i) {
    if (events_[i].kind == kind) found.push_back(i);
  }
  return found;
}

std::vector<size_t> Recorder::NativesBetween(size_t after, size_t before) const {
  std::vector<size_t> found;
  // With npos there is no event to start behind, so event 0 is included.
  size_t start = after == npos ? 0 : after + 1;
  before = std::min(before, events_.size());
  for (size_t i = start; i < before; ++i) {
    if (events_[i].kind == EventKind::Native) found.push_back(i);
  }
  return found;
}

std::vector<size_t> Recorder::NativesAfterWait(size_t waitIndex) const {
  // The scan stops on the next wait, which NativesBetween then leaves out. For npos the sum wraps
  // to 0, which yields the calls before the first wait.
  size_t end = waitIndex + 1;
  while (end < events_.size() && events_[end].kind != EventKind::Wait) ++end;
  return NativesBetween(waitIndex, end);
}

std::vector<std::string> Recorder::NamesBetween(size_t after, size_t before) const {
  std::vector<std::string> names;
  for (size_t i : NativesBetween(after, before)) {
    const NativeInfo* info = FindNative(events_[i].hash);
    // A hash the catalogue lacks still adds an entry, so the names line up one to one with the
    // indices from NativesBetween.
    names.push_back(info != nullptr ? info->name : "unknown");
  }
  return names;
}

size_t Recorder::FirstFailure() const {
  for (size_t i = 0; i < events_.size(); ++i) {
    if (events_[i].kind == EventKind::Failure) return i;
  }
  return npos;
}

std::string Recorder::Dump(size_t center, size_t radius) const {
  if (events_.empty()) return "(no events recorded)\n";
  if (center == npos || center >= events_.size()) center = events_.size() - 1;
  // The comparison keeps the unsigned subtraction from wrapping below 0. With 100 events, center
  // 50 and radius 15, events 35 to 65 are listed, between "35 earlier events" and "34 later
  // events".
  size_t first = center > radius ? center - radius : 0;
  size_t last = std::min(events_.size() - 1, center + radius);
  std::string out;
  if (first > 0) out += "  ... " + std::to_string(first) + " earlier events\n";
  for (size_t i = first; i <= last; ++i) {
    char index[24];
    std::snprintf(index, sizeof index, "%s#%-6zu", i == center ? "> " : "  ", i);
    out += index + DumpLine(events_[i]) + "\n";
  }
  if (last + 1 < events_.size()) {
    out += "  ... " + std::to_string(events_.size() - last - 1) + " later events\n";
  }
  return out;
}

std::string Recorder::DumpAll() const {
  std::string out;
  for (size_t i = 0; i < events_.size(); ++i) {
    char index[24];
    std::snprintf(index, sizeof index, "#%-6zu", i);
    out += index + DumpLine(events_[i]) + "\n";
  }
  return out;
}

std::string Recorder::Trace() const {
  std::string out;
  for (const Event& e : events_) out += TraceLine(e) + "\n";
  return out;
}

}  // namespace sim
