#pragma once

// A few 32-bit words that outlive the library inside the game's process. When the host unloads
// the plugin and loads it again, the new instance starts with zeroed statics while the world
// still holds what the old one made; the old instance leaves its words here at its unload and
// the new one takes them at its start.
//
// The words travel as text in a variable of the process's environment, the one store that
// belongs to the process rather than to the library and that needs no allocation of ours:
//
//   CAMPREC <version> <process> <copy> <word> ... <word> <checksum>
//
// every number as 8 hex digits, one space between fields, the checksum the FNV-1a hash of all
// that precedes it. A text that is not exactly that is refused with the reason, so a record of
// another build, cut short or scribbled over is never taken for a camp.
//
// A record belongs to one copy of the plugin in one process. The copy is named by its file's
// path: two copies under different file names in one game each keep a camp of their own, so
// each has a variable of its own, named after that path, and a record carries both numbers,
// since a child process inherits its parent's environment and with it the parent's record.

#include <cstddef>
#include <cstdint>

#include "game/host.h"

// Room for every scene's part (scene/record_part.h).
constexpr size_t kMaxRecordWords = 992;
// "CAMPREC", the version, the process, the copy, the words and the checksum, each with the
// space before it.
constexpr size_t RecordTextLength(size_t wordCount) { return 7 + 9 * (wordCount + 4); }
constexpr size_t kMaxRecordTextBytes = RecordTextLength(kMaxRecordWords) + 1;

// The variable that holds a copy's record: this prefix and the copy's number in 8 hex digits.
constexpr char kProcessRecordPrefix[] = "CAMPSCENE_CAMP_RECORD_";
constexpr size_t kProcessRecordNameBytes = sizeof kProcessRecordPrefix + 8;

// Who leaves and who may take a record.
struct RecordOwner {
  uint32_t process;  // the process's id
  uint32_t copy;     // the FNV-1a hash of the plugin file's path
};

struct RecordHeader {
  uint32_t version;
  RecordOwner owner;
};

enum class RecordStatus : uint8_t {
  kRead,
  kMissing,       // no record in the process
  kNotARecord,    // it does not begin with the magic
  kOtherVersion,  // written by a build whose record has other words
  kWrongLength,   // the version's words do not fit it: cut short or grown
  kJunk,          // a field that is not 8 hex digits, or a separator that is not a space
  kBadChecksum,   // well formed, but not what was written
  kOtherProcess,  // sound, but left in another process: inherited by a child from its parent
  kOtherCopy,     // sound, but left by a copy of the plugin under another file name
};

// What the log says of a refused record.
const char* RecordStatusText(RecordStatus status);

// This copy of the plugin in this process: the module's file path hashed (a module whose path
// the system does not give hashes as an empty path) and the process's id. System calls only.
RecordOwner ThisCopy(ModuleHandle module);

// The variable's name for a copy's record, into out (kProcessRecordNameBytes).
void ProcessRecordName(uint32_t copy, char* out);

// Writes the record of count words into out; false (out empty) when it does not fit.
bool EncodeRecord(const RecordHeader& header, const uint32_t* words, size_t count, char* out,
                  size_t capacity);

// Reads a record of exactly count words whose version and owner are expected's; the words are
// written only when the whole record is sound and its own. found receives the record's header
// once it could be read.
RecordStatus DecodeRecord(const char* text, const RecordHeader& expected, uint32_t* words,
                          size_t count, RecordHeader* found);

// The copy's record of count words: left at an unload, taken (and so removed) at the next
// start, whatever it holds. Only system calls, no game call. Taking allocates nothing; leaving
// lets the system copy the text.
bool LeaveProcessRecord(const RecordHeader& header, const uint32_t* words, size_t count);
RecordStatus TakeProcessRecord(const RecordHeader& expected, uint32_t* words, size_t count,
                               RecordHeader* found);
