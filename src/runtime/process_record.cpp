/*
 * Packs a header and an array of words into one line of text and back, and passes that line
 * through a variable of the process. LeaveProcessRecord encodes, names the variable and sets it;
 * TakeProcessRecord reads the variable, removes it and only then decodes. Both sides derive the
 * name from the owner's copy number, and both rely on the same field width and checksum range, so
 * EncodeRecord and DecodeRecord must change together.
 */
#include "runtime/process_record.h"

#include <iterator>

#include "runtime/fnv1a.h"
#include "runtime/platform.h"
#include "runtime/platform_files.h"

namespace {

constexpr char kMagic[] = "CAMPREC";
constexpr size_t kMagicLength = sizeof kMagic - 1;
constexpr size_t kFieldLength = 9;  // a space and 8 hex digits
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Each unit of the path, low byte first: a UTF-16 path hashes its two bytes, a UTF-8 one its one.
uint32_t PathHash(const PathChar* path) {
  uint32_t hash = kFnv1aOffset;
  for (; *path != 0; ++path) {
    const auto unit = static_cast<uint32_t>(*path);
    hash = Fnv1aByte(hash, static_cast<uint8_t>(unit));
    // The second byte exists only for wide units; hashing a zero for narrow ones would change
    // every hash.
    if constexpr (sizeof(PathChar) > 1) hash = Fnv1aByte(hash, static_cast<uint8_t>(unit >> 8));
  }
  return hash;
}

void PutHex(char* at, uint32_t value) {
  // The highest digit comes first: the shift runs from 28 down to 0, so 0x2A becomes 0000002A. No
  // terminating zero is written; callers place their own.
  for (int digit = 0; digit < 8; ++digit) at[digit] = kHexDigits[(value >> (28 - 4 * digit)) & 0xF];
}

void PutField(char* at, uint32_t value) {
  at[0] = ' ';
  PutHex(at + 1, value);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A space and 8 hex digits at at; false for anything else, the end of the text included.
bool ReadField(const char* at, uint32_t* value) {
  if (at[0] != ' ') return false;
  uint32_t result = 0;
  for (int digit = 0; digit < 8; ++digit) {
    // The terminating zero is no hex digit either, so a text cut short ends the loop before
    // anything past its end is read.
    const int nibble = HexValue(at[1 + digit]);
    if (nibble < 0) return false;
    result = result << 4 | static_cast<uint32_t>(nibble);
  }
  *value = result;
  return true;
}

size_t TextLength(const char* text) {
  size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

}  // namespace

const char* RecordStatusText(RecordStatus status) {
  // In the order of RecordStatus.
  constexpr const char* kTexts[] = {
      "read",
      "there is none",
      "it is not a camp record",
      "it is of another version",
      "its length is wrong",
      "it holds something other than hex numbers",
      "its checksum does not match",
      "it was left in another process (a child inherits its parent's environment)",
      "it was left by another copy of the plugin",
  };
  // Ties the texts to the enum's length, which holds only while kOtherCopy stays the last status.
  static_assert(std::size(kTexts) == static_cast<size_t>(RecordStatus::kOtherCopy) + 1);
  const auto index = static_cast<size_t>(status);
  return index < std::size(kTexts) ? kTexts[index] : "?";
}

RecordOwner ThisCopy(ModuleHandle module) {
  PathChar path[kMaxPathChars];
  // The buffer is uninitialised until now; an empty string makes PathHash return the bare
  // kFnv1aOffset.
  if (!ModuleFilePath(module, path, kMaxPathChars)) path[0] = 0;
  return {CurrentProcessId(), PathHash(path)};
}

void ProcessRecordName(uint32_t copy, char* out) {
  // Without the prefix's own terminating zero: 22 characters, then 8 digits and a zero fill the 31
  // bytes of kProcessRecordNameBytes.
  constexpr size_t kPrefixLength = sizeof kProcessRecordPrefix - 1;
  for (size_t i = 0; i < kPrefixLength; ++i) out[i] = kProcessRecordPrefix[i];
  PutHex(out + kPrefixLength, copy);
  out[kPrefixLength + 8] = '\0';
}

bool EncodeRecord(const RecordHeader& header, const uint32_t* words, size_t count, char* out,
                  size_t capacity) {
  const size_t length = RecordTextLength(count);
  // The capacity must exceed the length to leave room for the zero: 2 words make 7 + 9 * 6 = 61
  // characters and need 62 bytes.
  if (count > kMaxRecordWords || capacity <= length) {
    if (capacity > 0) out[0] = '\0';
    return false;
  }
  for (size_t i = 0; i < kMagicLength; ++i) out[i] = kMagic[i];
  char* at = out + kMagicLength;
  PutField(at, header.version);
  PutField(at += kFieldLength, header.owner.process);
  PutField(at += kFieldLength, header.owner.copy);
  for (size_t i = 0; i < count; ++i) PutField(at += kFieldLength, words[i]);
  // The checksum covers everything before its own field, its leading space excluded: the first 52
  // of 61 characters for 2 words.
  PutField(at += kFieldLength, Fnv1a(out, length - kFieldLength));
  out[length] = '\0';
  return true;
}

RecordStatus DecodeRecord(const char* text, const RecordHeader& expected, uint32_t* words,
                          size_t count, RecordHeader* found) {
  if (text == nullptr || text[0] == '\0') return RecordStatus::kMissing;
  // A text shorter than the magic fails here too, since its terminating zero differs from the
  // expected letter.
  for (size_t i = 0; i < kMagicLength; ++i) {
    if (text[i] != kMagic[i]) return RecordStatus::kNotARecord;
  }
  const size_t length = TextLength(text);
  if (length < kMagicLength + kFieldLength) return RecordStatus::kWrongLength;
  RecordHeader written{};
  if (!ReadField(text + kMagicLength, &written.version)) return RecordStatus::kJunk;
  // The version is judged before the total length because another version may carry another number
  // of words; found gets it even if a later check fails.
  found->version = written.version;
  if (written.version != expected.version) return RecordStatus::kOtherVersion;
  if (length != RecordTextLength(count)) return RecordStatus::kWrongLength;

  // Still at the version field, already read; each step below advances before it reads.
  const char* at = text + kMagicLength;
  if (!ReadField(at += kFieldLength, &written.owner.process)) return RecordStatus::kJunk;
  if (!ReadField(at += kFieldLength, &written.owner.copy)) return RecordStatus::kJunk;
  // Words are collected here first so that a refusal leaves the caller's array untouched. count
  // may be at most kMaxRecordWords, this array's size.
  uint32_t read[kMaxRecordWords] = {};
  for (size_t i = 0; i < count; ++i) {
    if (!ReadField(at += kFieldLength, &read[i])) return RecordStatus::kJunk;
  }
  uint32_t checksum = 0;
  if (!ReadField(at += kFieldLength, &checksum)) return RecordStatus::kJunk;
  if (checksum != Fnv1a(text, length - kFieldLength)) return RecordStatus::kBadChecksum;
  *found = written;
  // The owner is compared only after the checksum holds, and found is already complete, so the
  // caller can see whose record was refused.
  if (written.owner.process != expected.owner.process) return RecordStatus::kOtherProcess;
  if (written.owner.copy != expected.owner.copy) return RecordStatus::kOtherCopy;
  for (size_t i = 0; i < count; ++i) words[i] = read[i];
  return RecordStatus::kRead;
}

bool LeaveProcessRecord(const RecordHeader& header, const uint32_t* words, size_t count) {
  char text[kMaxRecordTextBytes];
  // A record that does not fit leaves the process variable as it was.
  if (!EncodeRecord(header, words, count, text, sizeof text)) return false;
  char name[kProcessRecordNameBytes];
  ProcessRecordName(header.owner.copy, name);
  return SetProcessVariable(name, text);
}

RecordStatus TakeProcessRecord(const RecordHeader& expected, uint32_t* words, size_t count,
                               RecordHeader* found) {
  char name[kProcessRecordNameBytes];
  ProcessRecordName(expected.owner.copy, name);
  char text[kMaxRecordTextBytes];
  const size_t length = ReadProcessVariable(name, text, sizeof text);
  if (length == 0) return RecordStatus::kMissing;
  // Taken means gone, sound or not: a record refused now would be refused at every start.
  RemoveProcessVariable(name);
  // A length that reaches the buffer's size is taken as a text that did not fit, so it is refused
  // undecoded.
  if (length >= sizeof text) return RecordStatus::kWrongLength;
  return DecodeRecord(text, expected, words, count, found);
}
