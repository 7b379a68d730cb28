#include "runtime/process_record.h"

#include <iterator>

#include "runtime/platform.h"

namespace {

constexpr char kMagic[] = "CAMPREC";
constexpr size_t kMagicLength = sizeof kMagic - 1;
constexpr size_t kFieldLength = 9;  // a space and 8 hex digits
constexpr char kHexDigits[] = "0123456789ABCDEF";

constexpr uint32_t kFnvOffset = 0x811C9DC5u;
constexpr uint32_t kFnvPrime = 0x01000193u;

uint32_t Fnv1a(const char* text, size_t length) {
  uint32_t hash = kFnvOffset;
  for (size_t i = 0; i < length; ++i) {
    hash ^= static_cast<unsigned char>(text[i]);
    hash *= kFnvPrime;
  }
  return hash;
}

void PutField(char* at, uint32_t value) {
  at[0] = ' ';
  for (int digit = 0; digit < 8; ++digit)
    at[1 + digit] = kHexDigits[(value >> (28 - 4 * digit)) & 0xF];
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
  };
  static_assert(std::size(kTexts) == static_cast<size_t>(RecordStatus::kBadChecksum) + 1);
  const auto index = static_cast<size_t>(status);
  return index < std::size(kTexts) ? kTexts[index] : "?";
}

bool EncodeRecord(uint32_t version, const uint32_t* words, size_t count, char* out,
                  size_t capacity) {
  const size_t length = RecordTextLength(count);
  if (count > kMaxRecordWords || capacity <= length) {
    if (capacity > 0) out[0] = '\0';
    return false;
  }
  for (size_t i = 0; i < kMagicLength; ++i) out[i] = kMagic[i];
  char* at = out + kMagicLength;
  PutField(at, version);
  for (size_t i = 0; i < count; ++i) PutField(at += kFieldLength, words[i]);
  PutField(at += kFieldLength, Fnv1a(out, length - kFieldLength));
  out[length] = '\0';
  return true;
}

RecordStatus DecodeRecord(const char* text, uint32_t version, uint32_t* words, size_t count,
                          uint32_t* foundVersion) {
  if (text == nullptr || text[0] == '\0') return RecordStatus::kMissing;
  for (size_t i = 0; i < kMagicLength; ++i) {
    if (text[i] != kMagic[i]) return RecordStatus::kNotARecord;
  }
  const size_t length = TextLength(text);
  if (length < kMagicLength + kFieldLength) return RecordStatus::kWrongLength;
  uint32_t written = 0;
  if (!ReadField(text + kMagicLength, &written)) return RecordStatus::kJunk;
  *foundVersion = written;
  if (written != version) return RecordStatus::kOtherVersion;
  if (length != RecordTextLength(count)) return RecordStatus::kWrongLength;

  const char* at = text + kMagicLength;
  uint32_t read[kMaxRecordWords] = {};
  for (size_t i = 0; i < count; ++i) {
    if (!ReadField(at += kFieldLength, &read[i])) return RecordStatus::kJunk;
  }
  uint32_t checksum = 0;
  if (!ReadField(at += kFieldLength, &checksum)) return RecordStatus::kJunk;
  if (checksum != Fnv1a(text, length - kFieldLength)) return RecordStatus::kBadChecksum;
  for (size_t i = 0; i < count; ++i) words[i] = read[i];
  return RecordStatus::kRead;
}

bool LeaveProcessRecord(uint32_t version, const uint32_t* words, size_t count) {
  char text[kMaxRecordTextBytes];
  if (!EncodeRecord(version, words, count, text, sizeof text)) return false;
  return SetProcessVariable(kProcessRecordName, text);
}

RecordStatus TakeProcessRecord(uint32_t version, uint32_t* words, size_t count,
                               uint32_t* foundVersion) {
  char text[kMaxRecordTextBytes];
  const size_t length = ReadProcessVariable(kProcessRecordName, text, sizeof text);
  if (length == 0) return RecordStatus::kMissing;
  // Taken means gone, sound or not: a record refused now would be refused at every start.
  RemoveProcessVariable(kProcessRecordName);
  if (length >= sizeof text) return RecordStatus::kWrongLength;
  return DecodeRecord(text, version, words, count, foundVersion);
}

void ForgetProcessRecord() { RemoveProcessVariable(kProcessRecordName); }
