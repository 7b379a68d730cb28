#pragma once

// A few 32-bit words that outlive the library inside the game's process. When the host unloads
// the plugin and loads it again, the new instance starts with zeroed statics while the world
// still holds what the old one made; the old instance leaves its words here at its unload and
// the new one takes them at its start.
//
// The words travel as text in a variable of the process's environment, the one store that
// belongs to the process rather than to the library and that needs no allocation of ours:
//
//   CAMPREC <version> <word> ... <word> <checksum>
//
// every number as 8 hex digits, one space between fields, the checksum the FNV-1a hash of all
// that precedes it. A text that is not exactly that is refused with the reason, so a record of
// another build, cut short or scribbled over is never taken for a camp.

#include <cstddef>
#include <cstdint>

// The variable of the process that holds the record.
constexpr char kProcessRecordName[] = "CAMPSCENE_CAMP_RECORD";

// Room for every scene's part (scene/camp_record.h).
constexpr size_t kMaxRecordWords = 440;
// "CAMPREC", the version, the words and the checksum, each with the space before it.
constexpr size_t RecordTextLength(size_t wordCount) { return 7 + 9 * (wordCount + 2); }
constexpr size_t kMaxRecordTextBytes = RecordTextLength(kMaxRecordWords) + 1;

enum class RecordStatus : uint8_t {
  kRead,
  kMissing,       // no record in the process
  kNotARecord,    // it does not begin with the magic
  kOtherVersion,  // written by a build whose record has other words
  kWrongLength,   // the version's words do not fit it: cut short or grown
  kJunk,          // a field that is not 8 hex digits, or a separator that is not a space
  kBadChecksum,   // well formed, but not what was written
};

// What the log says of a refused record.
const char* RecordStatusText(RecordStatus status);

// Writes the record of count words into out; false (out empty) when it does not fit.
bool EncodeRecord(uint32_t version, const uint32_t* words, size_t count, char* out,
                  size_t capacity);

// Reads a record of the version and exactly count words; the words are written only when the
// whole record is sound. foundVersion receives the record's version once it could be read.
RecordStatus DecodeRecord(const char* text, uint32_t version, uint32_t* words, size_t count,
                          uint32_t* foundVersion);

// The process's record of count words: left at an unload, taken (and so removed) at the next
// start, whatever it holds. Only system calls, no game call. Taking allocates nothing; leaving
// lets the system copy the text.
bool LeaveProcessRecord(uint32_t version, const uint32_t* words, size_t count);
RecordStatus TakeProcessRecord(uint32_t version, uint32_t* words, size_t count,
                               uint32_t* foundVersion);
// Removes a record without reading it: a new game process starts without one.
void ForgetProcessRecord();
