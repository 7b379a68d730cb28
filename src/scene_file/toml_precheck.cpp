#include "scene_file/toml_precheck.h"

#include "text/utf8.h"

namespace {

bool IsNonAscii(char c) { return static_cast<unsigned char>(c) > 0x7F; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// What the walk expects next.
enum class Expect : uint8_t {
  kStatement,   // a key, a [header], a comment or a blank line
  kKey,         // the rest of a key, up to its '='
  kHeader,      // the rest of a [header]'s key, up to its ']'
  kValue,       // a value: after '=', '[' or an array's ','
  kScalar,      // the rest of a number, date or true/false
  kAfterValue,  // ',', a closing bracket or the end of the line
  kLineEnd,     // after a header: nothing but blanks and a comment
};

// A list or inline table that is open: depth is where a list's items stand, or where an inline
// table itself stands (its keys add their parts).
struct Frame {
  bool list;
  int depth;
};

struct Walk {
  const char* bytes = nullptr;
  size_t size = 0;
  size_t i = 0;
  ContinuationLetterSeen seen = nullptr;
  void* context = nullptr;
  // Where the last position asked for was, so positions cost one pass over the text in all.
  size_t countedTo = 0;
  uint32_t line = 1, column = 1;

  Expect expect = Expect::kStatement;
  int headerDepth = 0;  // where the keys under the last header stand
  int keyParts = 0;     // of the key being read
  int keyBase = 0;      // where the key being read starts from
  int valueDepth = 0;   // where the value being read stands
  Frame frames[kMaxSceneNesting + 2] = {};
  int frameCount = 0;

  PrecheckResult result{PrecheckFault::kNone, 0, 0};

  bool Fault(PrecheckFault fault, size_t at, int depth = 0) {
    result = {fault, at, depth};
    return false;
  }
  bool Deep(size_t at, int depth) {
    return depth <= kMaxSceneNesting || Fault(PrecheckFault::kTooDeep, at, depth);
  }

  void CountTo(size_t offset) {
    for (; countedTo < offset; ++countedTo) {
      if (bytes[countedTo] == '\n') {
        ++line;
        column = 1;
      } else if ((static_cast<unsigned char>(bytes[countedTo]) & 0xC0) != 0x80) {
        ++column;
      }
    }
  }

  bool StartsWith(size_t at, const char* text) const {
    for (size_t k = 0; text[k] != '\0'; ++k)
      if (at + k >= size || bytes[at + k] != text[k]) return false;
    return true;
  }

  // The letter after a line-ending backslash and the blanks it skips: toml++ would test it for
  // whitespace, so it is reported for the reader to write as an escape.
  bool ContinuationLetterAt(size_t at) {
    const Utf8Char letter = ReadUtf8Char(bytes + at, size - at);
    if (letter.size == 0) return Fault(PrecheckFault::kNotUtf8, at);
    CountTo(at);
    if (seen) seen(context, {at, letter.size, letter.codePoint, line, column});
    i = at + letter.size;
    return true;
  }

  // Quoted text from its opening quote at i; leaves i after its closing quote (or on the line
  // break that cuts a one-line text short, which toml++ reports).
  bool SkipQuoted() {
    const char quote = bytes[i];
    const char* delimiter = quote == '"' ? "\"\"\"" : "'''";
    const bool multiLine = StartsWith(i, delimiter);
    i += multiLine ? 3 : 1;
    while (i < size) {
      const char c = bytes[i];
      if (!multiLine && c == '\n') return true;
      if (c == quote && (!multiLine || StartsWith(i, delimiter))) {
        i += multiLine ? 3 : 1;
        // A multi-line text may end in up to two more quotes of its own.
        for (int extra = 0; multiLine && extra < 2 && i < size && bytes[i] == quote; ++extra) ++i;
        return true;
      }
      if (quote == '"' && c == '\\') {
        ++i;
        // No escape starts with such a letter, and toml++ would test it for whitespace.
        if (i < size && IsNonAscii(bytes[i])) return Fault(PrecheckFault::kBareLetter, i);
        if (multiLine && i < size && IsBlank(bytes[i])) {
          // Only a run that reaches the next line is skipped; otherwise toml++ stops at the
          // backslash before it looks at the letter.
          bool lineBreak = false;
          for (; i < size && IsBlank(bytes[i]); ++i) lineBreak = lineBreak || bytes[i] == '\n';
          if (lineBreak && i < size && IsNonAscii(bytes[i]) && !ContinuationLetterAt(i))
            return false;
          continue;
        }
      }
      ++i;
    }
    return true;
  }

  void StartKey(int base) {
    expect = Expect::kKey;
    keyParts = 1;
    keyBase = base;
  }

  bool Open(bool list) {
    if (frameCount == static_cast<int>(sizeof frames / sizeof frames[0]))
      return Fault(PrecheckFault::kTooDeep, i, kMaxSceneNesting + 1);
    frames[frameCount++] = {list, list ? valueDepth + 1 : valueDepth};
    if (list) {
      valueDepth = valueDepth + 1;
      expect = Expect::kValue;
      return Deep(i, valueDepth);
    }
    StartKey(valueDepth);
    return true;
  }

  void Close() {
    if (frameCount > 0) --frameCount;
    expect = Expect::kAfterValue;
  }

  // The next item of the innermost open list or inline table, after its ','.
  void NextItem() {
    if (frameCount == 0) return;
    const Frame& frame = frames[frameCount - 1];
    if (frame.list) {
      valueDepth = frame.depth;
      expect = Expect::kValue;
    } else {
      StartKey(frame.depth);
    }
  }

  // One letter outside quoted text and comments, in the light of what is expected.
  bool Step(char c) {
    const bool open = frameCount > 0;
    switch (expect) {
      case Expect::kStatement:
        if (IsBlank(c)) break;
        if (c == '[') {
          expect = Expect::kHeader;
          keyParts = 1;
          if (StartsWith(i + 1, "[")) ++i;
          break;
        }
        StartKey(headerDepth);
        return Step(c);
      case Expect::kKey:
        if (c == '.') {
          ++keyParts;
          return Deep(i, keyBase + keyParts);
        }
        if (c == '=') {
          valueDepth = keyBase + keyParts;
          expect = Expect::kValue;
          return Deep(i, valueDepth);
        }
        if (c == '}') Close();
        if (c == '\n' && !open) expect = Expect::kStatement;
        break;
      case Expect::kHeader:
        if (c == '.') {
          ++keyParts;
          return Deep(i, 2 * keyParts);
        }
        if (c == ']') {
          headerDepth = 2 * keyParts;
          expect = Expect::kLineEnd;
          return Deep(i, headerDepth);
        }
        if (c == '\n') expect = Expect::kStatement;
        break;
      case Expect::kValue:
        if (c == '[') return Open(true);
        if (c == '{') return Open(false);
        if (c == ']' || c == '}') {
          Close();
          break;
        }
        if (c == '\n' && !open) {
          expect = Expect::kStatement;
          break;
        }
        if (IsBlank(c) || c == ',') break;
        expect = Expect::kScalar;
        break;
      case Expect::kScalar:
        if (!IsBlank(c) && c != ',' && c != ']' && c != '}') break;
        expect = Expect::kAfterValue;
        return Step(c);
      case Expect::kAfterValue:
        if (c == ',') NextItem();
        if (c == ']' || c == '}') Close();
        if (c == '\n' && !open) expect = Expect::kStatement;
        break;
      case Expect::kLineEnd:
        if (c == '\n') expect = Expect::kStatement;
        break;
    }
    return true;
  }

  bool Run() {
    while (i < size) {
      const char c = bytes[i];
      if (c == '#') {
        while (i < size && bytes[i] != '\n') ++i;
        continue;
      }
      if (c == '"' || c == '\'') {
        if (expect == Expect::kStatement) StartKey(headerDepth);
        if (!SkipQuoted()) return false;
        if (expect == Expect::kValue) expect = Expect::kAfterValue;
        continue;
      }
      if (IsNonAscii(c)) return Fault(PrecheckFault::kBareLetter, i);
      if (!Step(c)) return false;
      ++i;
    }
    return true;
  }
};

}  // namespace

PrecheckResult PrecheckToml(const char* bytes, size_t size, ContinuationLetterSeen seen,
                            void* context) {
  Walk walk{};
  walk.bytes = bytes;
  walk.size = size;
  walk.seen = seen;
  walk.context = context;
  walk.Run();
  return walk.result;
}
