/*
 * Reads tab-separated records of natives into tables and checks pushed argument words against the
 * parameter kinds listed there. ParseGameNatives goes through the text line by line and hands each
 * row to ParseRow; ReadRecord feeds it a whole file and reports faults as test failures.
 * GameNatives and MoreGameNatives each keep their own record after one reading. FindGameNative
 * looks up an entry by hash, and WordsMisfit judges a call's words against such an entry. Faults
 * in rows and words travel as strings, empty when there is none.
 */
#include "game_natives_table.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace game_table {
namespace {

constexpr const char* kHeader = "name\thash\tgame name\tparameters\tparameter list\tresult";
// The second record adds a note to each row.
constexpr const char* kNoteColumn = "\tnote";

// The record's types whose words are 32-bit values the game zero-extends.
constexpr const char* kWord32Types[] = {"int",    "Hash",   "Ped",    "Entity",
                                        "Player", "Prompt", "Object", "PropSet"};

// Empty parts are kept, so "a\t\tb" split at tabs gives three parts and an empty text gives one
// empty part. ParseRow relies on this to count columns.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + separator.size();
  }
}

// A trailing '*' is tested before the 32-bit names, so "Hash*" is a pointer while "Hash" is a
// 32-bit word. For an unknown type it returns false and leaves *kind unset.
bool KindOf(const std::string& type, WordKind* kind) {
  if (type == "float") {
    *kind = WordKind::kFloat;
  } else if (type == "BOOL") {
    *kind = WordKind::kBool;
  } else if (type == "...") {
    *kind = WordKind::kRest;
  } else if (!type.empty() && type.back() == '*') {
    *kind = WordKind::kPointer;
  } else {
    for (const char* word32 : kWord32Types) {
      if (type == word32) {
        *kind = WordKind::kWord32;
        return true;
      }
    }
    return false;
  }
  return true;
}

// One native's line; on a fault returns what is wrong with it (without the line number).
std::string ParseRow(const std::string& line, size_t columns, GameNative* native) {
  std::vector<std::string> fields = Split(line, "\t");
  // This check has to come before any fields[i] is read. With seven columns the note is counted
  // but not stored.
  if (fields.size() != columns) {
    return "has " + std::to_string(fields.size()) + " tab-separated fields, expected " +
           std::to_string(columns);
  }
  native->name = fields[0];
  native->gameName = fields[2];
  const std::string& hash = fields[1];
  // 18 is the "0x" plus sixteen digits. Once this passes, strtoull consumes the whole rest and
  // cannot overflow 64 bits.
  if (hash.size() != 18 || hash.compare(0, 2, "0x") != 0 ||
      hash.find_first_not_of("0123456789ABCDEFabcdef", 2) != std::string::npos) {
    return "hash \"" + hash + "\" is not 0x and sixteen hex digits";
  }
  native->hash = std::strtoull(hash.c_str() + 2, nullptr, 16);
  const std::string& count = fields[3];
  if (count.empty() || count.find_first_not_of("0123456789") != std::string::npos) {
    return "parameter count \"" + count + "\" is not a number";
  }
  // The second record writes an empty list as "-".
  if (!fields[4].empty() && fields[4] != "-") {
    for (const std::string& parameter : Split(fields[4], "; ")) {
      // The last space separates type from name, so a type may itself contain spaces: "const char*
      // text" gives "const char*" and "text". Without a space both substrings are the whole
      // parameter, which the test below rejects.
      size_t space = parameter.rfind(' ');
      std::string type = parameter == "..." ? parameter : parameter.substr(0, space);
      std::string name = parameter == "..." ? "" : parameter.substr(space + 1);
      WordKind kind;
      if (parameter != "..." && (space == std::string::npos || space == 0 || name.empty())) {
        return "parameter \"" + parameter + "\" is not a type and a name";
      }
      if (!KindOf(type, &kind))
        return "parameter \"" + parameter + "\" has a type of no known kind";
      // takesRest still reflects the earlier parameters here, so anything after "..." is refused,
      // a second "..." included. Setting it before this test would refuse "..." itself.
      if (native->takesRest) return "\"...\" is not the last parameter";
      native->takesRest = kind == WordKind::kRest;
      native->words.push_back(kind);
      native->types.push_back(type);
      native->parameterNames.push_back(name);
    }
  }
  // The "..." entry counts as one parameter. The comparison is between texts, so a count written
  // "02" does not match two parameters.
  if (std::to_string(native->words.size()) != count) {
    return "says " + count + " parameters but lists " + std::to_string(native->words.size());
  }
  return "";
}

std::string Hex(uint64_t word) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016" PRIX64, word);
  return text;
}

// Empty when word fits kind, else why not.
std::string WordMisfit(WordKind kind, uint64_t word) {
  const uint32_t low = static_cast<uint32_t>(word);
  const bool high = (word >> 32) != 0;
  switch (kind) {
    case WordKind::kFloat: {
      float value;
      std::memcpy(&value, &low, sizeof value);
      // For example 0x3F800000 (1.0) fits, while 0x7F800000 (infinity) does not, nor does any word
      // with bits set above the low 32.
      return high || !std::isfinite(value) ? "not a finite float's bits with a zero high half" : "";
    }
    case WordKind::kBool:
      return word > 1 ? "not 0 or 1" : "";
    case WordKind::kWord32:
      // A negative int must arrive zero-extended: -1 fits as 0x00000000FFFFFFFF, but not
      // sign-extended to sixteen F digits.
      return high ? "more than 32 bits" : "";
    case WordKind::kPointer:
      return word == 0 ? "a null pointer" : "";
    case WordKind::kRest:
      return "";
  }
  return "of no known kind";
}

}  // namespace

// Stops at the first fault with the reason in *error; *natives then still holds the rows accepted
// before it.
bool ParseGameNatives(const std::string& text, std::vector<GameNative>* natives,
                      std::string* error) {
  natives->clear();
  std::istringstream lines(text);
  std::string line;
  bool headerSeen = false;
  size_t columns = 6;
  // Blank and comment lines are counted too, so the number in an error is the line's place in the
  // file.
  for (int number = 1; std::getline(lines, line); ++number) {
    // ReadRecord opens the file in binary mode, so CRLF line ends can leave a '\r' that would
    // otherwise spoil the header comparison and the last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::string fault;
    if (!headerSeen) {
      headerSeen = true;
      if (line == std::string(kHeader) + kNoteColumn) {
        columns = 7;
      } else if (line != kHeader) {
        fault = "is not the header \"" + std::string(kHeader) + "\"";
      }
    } else {
      GameNative native;
      fault = ParseRow(line, columns, &native);
      // The hash is filled in only when ParseRow found no fault, so the order of this condition
      // matters.
      if (fault.empty() && FindGameNative(*natives, native.hash) != nullptr) {
        fault = "repeats the hash " + Hex(native.hash);
      }
      if (fault.empty()) natives->push_back(std::move(native));
    }
    if (!fault.empty()) {
      *error = "game natives line " + std::to_string(number) + " " + fault;
      return false;
    }
  }
  if (natives->empty()) {
    *error = "game natives: no native listed";
    return false;
  }
  return true;
}

namespace {

// ADD_FAILURE does not end the test, so after a fault the caller still gets a table, either empty
// or cut off at the faulty line.
std::vector<GameNative> ReadRecord(const char* path) {
  std::vector<GameNative> read;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    ADD_FAILURE() << "cannot open " << path;
    return read;
  }
  std::stringstream text;
  text << file.rdbuf();
  std::string error;
  if (!ParseGameNatives(text.str(), &read, &error)) ADD_FAILURE() << path << ": " << error;
  return read;
}

}  // namespace

const std::vector<GameNative>& GameNatives() {
  // The static is filled on first use, so a read failure is reported once, in the test that first
  // asks; later tests in the process get the same short table without a message.
  static const std::vector<GameNative> natives = ReadRecord(CAMP_GAME_NATIVES_TSV);
  return natives;
}

const std::vector<GameNative>& MoreGameNatives() {
  static const std::vector<GameNative> natives = ReadRecord(CAMP_GAME_NATIVES_MORE_TSV);
  return natives;
}

// Returns a pointer into the given vector, which goes stale once that vector grows or is
// destroyed; nullptr when the hash is not listed.
const GameNative* FindGameNative(const std::vector<GameNative>& natives, uint64_t hash) {
  for (const GameNative& native : natives) {
    if (native.hash == hash) return &native;
  }
  return nullptr;
}

std::string WordsMisfit(const GameNative& native, const std::vector<uint64_t>& words) {
  const size_t fixed = native.FixedWords();
  if (words.size() < fixed || (!native.takesRest && words.size() != fixed)) {
    return std::to_string(words.size()) + " words pushed; the game reads " +
           (native.takesRest ? "at least " : "") + std::to_string(fixed);
  }
  for (size_t i = 0; i < words.size(); ++i) {
    // Words past the fixed ones all map to the "..." entry, which is last. With one fixed
    // parameter and three words pushed, the indexes are 0, 1, 1. Without "..." the count check
    // above leaves no such words.
    const size_t parameter = i < fixed ? i : fixed;
    std::string misfit = WordMisfit(native.words[parameter], words[i]);
    if (!misfit.empty()) {
      return "word " + std::to_string(i) + " (" + native.types[parameter] + " " +
             native.parameterNames[parameter] + ") is " + Hex(words[i]) + ": " + misfit;
    }
  }
  return "";
}

}  // namespace game_table
