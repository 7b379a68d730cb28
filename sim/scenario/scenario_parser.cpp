/*
 * Reads a scenario's text line by line into a Scenario, or gives back a list of what is wrong with
 * it. ParseScenario strips the comment, splits off the keyword and hands the rest to a LineParser
 * made for that line, whose methods turn words into values or add an "expected ..., got ..."
 * message to the ErrorList all lines share. The Scenario is built aside and reaches the caller
 * only when that list is empty. Roles and prompt labels are checked against the cast gathered so
 * far, so cast lines have to precede the actions. ScenarioFormatHelp draws on the same settings
 * table and role words as the parser.
 */
#include "sim/scenario/scenario_parser.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>
#include <vector>

#include "sim/scenario/game_time.h"
#include "sim/scenario/weather_names.h"
#include "text/utf8.h"

namespace campsim {
namespace {

// The role words a cast allows, in the order a message lists them.
std::vector<std::string> RoleWords(const Cast& cast, bool allowNothing) {
  // For characters a and b the list is nothing, a, b, stranger, other-a, other-b. Checking, error
  // messages and the help text all use it, so a role word added here is accepted and listed
  // together.
  std::vector<std::string> words;
  if (allowNothing) words.push_back(kNobody);
  for (const CastCharacter& c : cast.characters) words.push_back(c.id);
  words.push_back(kStrangerRole);
  for (const CastCharacter& c : cast.characters) words.push_back(kOtherPrefix + c.id);
  return words;
}

// A setting with a single numeric value. Both bounds are inclusive and are checked before apply
// runs, so they must lie within the range of the field apply casts to: converting a double that
// does not fit an integer type is undefined.
struct Setting {
  const char* name;
  double min;
  double max;
  bool whole;  // integers only
  const char* meaning;
  void (*apply)(WorldSettings& settings, double value);
};
// A row added here is parsed, named in the error message and shown in the help without further
// code. The lambdas capture nothing, which lets them be plain function pointers in a constant
// table. The upper bound of clock-start, 1.8e19, stays just below 2^64, about 1.845e19, so its
// cast to uint64_t is defined.
constexpr Setting kSettings[] = {
    {"frame-ms", 1, 1000, true, "game milliseconds per frame (default 33)",
     [](WorldSettings& s, double v) { s.frameMs = static_cast<uint32_t>(v); }},
    {"clock-start", 0, 1.8e19, true,
     "the game clock in the first frame, ms since system start (default 1000000)",
     [](WorldSettings& s, double v) { s.clockStartMs = static_cast<uint64_t>(v); }},
    {"speech-frames", 0, 100000, true, "frames each speech line plays (default 40)",
     [](WorldSettings& s, double v) { s.speechFrames = static_cast<int>(v); }},
    {"model-load-frames", 0, 100000, true, "polls before a ped model loads (default 0)",
     [](WorldSettings& s, double v) { s.modelLoadFrames = static_cast<int>(v); }},
    {"outfit-load-frames", 0, 100000, true, "polls before an outfit loads (default 0)",
     [](WorldSettings& s, double v) { s.outfitLoadFrames = static_cast<int>(v); }},
    {"propset-load-frames", 0, 100000, true,
     "polls before a prop set loads; above 20 it never gets placed (default 0)",
     [](WorldSettings& s, double v) { s.propsetLoadFrames = static_cast<int>(v); }},
    {"walk-speed", 0.1, 100, false, "metres per second a walking ped covers (default 1.4)",
     [](WorldSettings& s, double v) { s.walkSpeed = static_cast<float>(v); }},
    {"loading-frames", 0, 100000, true,
     "frames of the loading screen when a save is loaded (default 300)",
     [](WorldSettings& s, double v) { s.loadingFrames = static_cast<uint64_t>(v); }},
    {"respawn-ms", 0, 600000, true,
     "game ms from the player's death to the respawn (default 10000)",
     [](WorldSettings& s, double v) { s.respawnMs = static_cast<uint32_t>(v); }},
    {"hour", 0, 23, true, "the game's hour in the first frame, at minute 0 (default 12)",
     [](WorldSettings& s, double v) {
       // Writes the same two fields as the clock setting, so the later line wins: "set clock 9:30"
       // followed by "set hour 9" starts the run at 9:00.
       s.clockHour = static_cast<int>(v);
       s.clockMinute = 0;
     }},
    {"ride-speed", 0.5, 50, false, "metres per second the player rides (default 8)",
     [](WorldSettings& s, double v) { s.rideSpeed = static_cast<float>(v); }},
};

// The game's languages by the codes scenes use, in the order GetCurrentLanguage numbers them.
constexpr const char* kLanguageCodes[] = {"en", "fr", "de",    "it", "es",    "pt",   "pl",
                                          "ru", "ko", "zh-tw", "ja", "es-mx", "zh-cn"};

// Places a scenario may name: the map and more, so a mistyped digit shows.
constexpr double kMaxCoordinate = 100000;

// A control as the game names it: INPUT_ and then upper-case letters, digits and underscores.
constexpr size_t kMaxControlName = 64;
// Ten minutes of game time. It has six digits, well inside the nine that WholeNumber reads.
constexpr double kMaxControlHoldMs = 600000;

// At most this many errors of a file are listed one by one; one more line counts the rest, so
// a binary file given by mistake does not bury the terminal.
constexpr size_t kMaxListedErrors = 20;

// Text from the file as a message can show it: control characters and bytes that are not
// UTF-8 become \xNN, so a binary file given by mistake prints no raw bytes to the terminal.
std::string Printable(const std::string& text) {
  std::string shown;
  for (size_t i = 0; i < text.size();) {
    // Given only the bytes that remain, so a character cut off by the end of the text is not read
    // past it.
    const Utf8Char c = ReadUtf8Char(text.data() + i, text.size() - i);
    if (c.size == 0 || IsControlCharacter(c.codePoint)) {
      // A size of 0 marks a byte that starts no valid character: that one byte is escaped and
      // reading resumes at the next, so the loop always moves on. The bytes FF 41 come out as
      // \xFFA. A control character is valid, so all its bytes are escaped together.
      const size_t escapedBytes = c.size == 0 ? 1 : c.size;
      for (size_t k = 0; k < escapedBytes; ++k) {
        char escaped[8];
        // The step through unsigned char matters: a negative char widened directly would print as
        // eight hex digits instead of two.
        std::snprintf(escaped, sizeof escaped, "\\x%02X",
                      static_cast<unsigned>(static_cast<unsigned char>(text[i + k])));
        shown += escaped;
      }
      i += escapedBytes;
      continue;
    }
    shown.append(text, i, c.size);
    i += c.size;
  }
  return shown;
}

// Every error of one file, each with its line, in the order met.
class ErrorList {
 public:
  explicit ErrorList(const std::string& fileName) : fileName_(Printable(fileName)) {}

  void Add(int line, const std::string& message) {
    ++count_;
    if (count_ > kMaxListedErrors) return;
    if (!text_.empty()) text_ += '\n';
    text_ += fileName_ + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message;
  }

  bool Empty() const { return count_ == 0; }

  // With 25 errors the result is 20 messages and a last line saying "5 more errors, not listed".
  std::string Text() const {
    if (count_ <= kMaxListedErrors) return text_;
    return text_ + "\n" + fileName_ + ": " + std::to_string(count_ - kMaxListedErrors) +
           " more errors, not listed";
  }

 private:
  std::string fileName_;
  std::string text_;
  size_t count_ = 0;
};

// Checks the words of one line and reports against that line's number. Its methods return true
// with the value stored, or false once the error is recorded; after false an output may already
// have been written, so callers must not use it. It refers to the ErrorList and must not outlive
// it.
class LineParser {
 public:
  LineParser(ErrorList& errors, int line) : errors_(errors), line_(line) {}

  // Always returns false, so a check can end with "return Fail(...)". An empty word is shown as
  // the end of the line, because that is how a missing word arrives from FirstWord.
  bool Fail(const std::string& expected, const std::string& got) {
    errors_.Add(line_, "expected " + expected +
                           (got.empty() ? std::string(", got the end of the line")
                                        : ", got \"" + Printable(got) + "\""));
    return false;
  }

  bool Time(const std::string& word, uint64_t* ms) {
    return ParseGameTime(word, ms) || Fail("a game time H:MM:SS or H:MM:SS.mmm", word);
  }

  // The word is the whole rest of the line, so anything after a valid role makes the comparison
  // fail and is reported with it. The message lists every word the cast allows at this point.
  bool RoleOf(const Cast& cast, const std::string& word, bool allowNothing, std::string* role) {
    std::vector<std::string> roles = RoleWords(cast, allowNothing);
    if (std::find(roles.begin(), roles.end(), word) != roles.end()) {
      *role = word;
      return true;
    }
    std::string words;
    for (const std::string& r : roles) words += (words.empty() ? "" : ", ") + r;
    return Fail("one of " + words, word);
  }

  bool Label(const Cast& cast, const std::string& rest, std::string* label) {
    std::string labels;
    for (const std::string& l : cast.labels)
      labels += std::string(labels.empty() ? "" : ", ") + "\"" + l + "\"";
    // The length test keeps a lone quotation mark from serving as both the opening and the closing
    // one; without it the length given to substr would wrap around.
    if (rest.size() < 2 || rest.front() != '"' || rest.back() != '"') {
      return Fail("a prompt label in double quotes: " + labels, rest);
    }
    *label = rest.substr(1, rest.size() - 2);
    // The label must match one of the cast exactly, letter case and blanks included.
    if (std::find(cast.labels.begin(), cast.labels.end(), *label) != cast.labels.end()) return true;
    return Fail("a prompt label in double quotes: " + labels, rest);
  }

  bool Control(const std::string& word, std::string* control) {
    // More than six characters means at least one after INPUT_. Searching backwards from position
    // 0 can match only at the very start, which makes rfind a prefix test.
    bool valid =
        word.size() > 6 && word.size() <= kMaxControlName && word.rfind("INPUT_", 0) == 0 &&
        word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos;
    if (!valid) {
      return Fail("a control name: INPUT_ and then capitals, digits and underscores, at most " +
                      std::to_string(kMaxControlName) + " in all",
                  word);
    }
    *control = word;
    return true;
  }

  bool WholeNumber(const std::string& word, double min, double max, const std::string& what,
                   uint32_t* value) {
    // Nine digits at most, so the largest value, 999999999, fits uint32_t and the cast below
    // cannot overflow. Signs, points and exponents are refused.
    bool digits = !word.empty() && word.size() <= 9 &&
                  word.find_first_not_of("0123456789") == std::string::npos;
    // The -1 stands for "not a number" and is turned away by the range check, which works only
    // while callers pass a min of 0 or more.
    double parsed = digits ? std::strtod(word.c_str(), nullptr) : -1;
    if (parsed < min || parsed > max) {
      std::ostringstream range;
      range << "a whole number from " << min << " to " << max << " for " << what;
      return Fail(range.str(), word);
    }
    *value = static_cast<uint32_t>(parsed);
    return true;
  }

  // "H:MM", a time of the game's day from 0:00 to 23:59.
  bool TimeOfDay(const std::string& word, int* hour, int* minute) {
    const size_t colon = word.find(':');
    // With no colon the position is npos, which fails the test against 2. The size test asks for
    // exactly two digits of minutes: "7:05" has its colon at 1 and 4 characters and passes, "7:5"
    // does not.
    const bool shaped = colon >= 1 && colon <= 2 && word.size() == colon + 3 &&
                        word.find_first_not_of("0123456789:") == std::string::npos &&
                        word.find(':', colon + 1) == std::string::npos;
    // A word of the wrong shape gives -1 for both parts, so one range check catches bad shapes and
    // bad values alike.
    const int h = shaped ? std::atoi(word.substr(0, colon).c_str()) : -1;
    const int m = shaped ? std::atoi(word.substr(colon + 1).c_str()) : -1;
    if (h < 0 || h > 23 || m < 0 || m > 59) {
      return Fail("a time of the game's day H:MM, from 0:00 to 23:59", word);
    }
    *hour = h;
    *minute = m;
    return true;
  }

  bool YesOrNo(const std::string& word, const std::string& what, bool* value) {
    if (word != "yes" && word != "no") return Fail("yes or no for " + what, word);
    *value = word == "yes";
    return true;
  }

  // The position in kLanguageCodes is the number stored: "de" gives 2. Reordering that table would
  // change what existing scenarios mean.
  bool Language(const std::string& word, int32_t* code) {
    std::string codes;
    for (size_t i = 0; i < std::size(kLanguageCodes); ++i) {
      if (word == kLanguageCodes[i]) {
        *code = static_cast<int32_t>(i);
        return true;
      }
      codes += std::string(codes.empty() ? "" : ", ") + kLanguageCodes[i];
    }
    return Fail("a language code of the game (" + codes + ")", word);
  }

  // A weather type by its name in the game's list, or by its hash, 0x and up to 8 hex digits.
  bool Weather(const std::string& word, uint32_t* hash, std::string* name) {
    // Ten characters leave at most eight digits after 0x, which is what fits 32 bits. A hash is
    // taken as it stands; it need not belong to a weather type with a known name.
    const bool hex = word.size() > 2 && word.size() <= 10 && word[0] == '0' &&
                     (word[1] == 'x' || word[1] == 'X') &&
                     word.find_first_not_of("0123456789abcdefABCDEF", 2) == std::string::npos;
    if (hex) {
      *hash = static_cast<uint32_t>(std::strtoul(word.c_str() + 2, nullptr, 16));
      *name = WeatherName(*hash);
      return true;
    }
    // The word is the whole rest of the line, so one with a blank in it is refused before the
    // lookup: "RAIN now" is an error, not RAIN.
    if (word.find_first_of(" \t") == std::string::npos && FindWeather(word, name, hash)) {
      return true;
    }
    return Fail("a weather type of the game (" + WeatherNames() + ") or its hash 0xHHHHHHHH", word);
  }

  // Three numbers: X Y Z of a place on the map.
  bool Place(const std::string& text, sim::Vec3* place) {
    std::istringstream words(text);
    std::string word[4];
    float values[3] = {};
    // Reading past the end leaves the remaining words empty. The fourth is read only to notice
    // surplus text: "1 2 3 4" is refused because of it.
    words >> word[0] >> word[1] >> word[2] >> word[3];
    bool fine = word[3].empty();
    for (int i = 0; i < 3 && fine; ++i) {
      char* end = nullptr;
      errno = 0;
      // A missing word leaves end null, so the comparison with the word's end fails and the place
      // is refused. strtod itself accepts "nan" and "inf", hence the test for finite values, and
      // signals overflow through errno, which is why errno is cleared first.
      const double value = word[i].empty() ? NAN : std::strtod(word[i].c_str(), &end);
      fine = end == word[i].c_str() + word[i].size() && errno == 0 && std::isfinite(value) &&
             std::fabs(value) <= kMaxCoordinate;
      values[i] = static_cast<float>(value);
    }
    if (!fine) {
      std::ostringstream expected;
      expected << "three numbers X Y Z, each from " << -kMaxCoordinate << " to " << kMaxCoordinate;
      return Fail(expected.str(), text);
    }
    *place = sim::Vec3{values[0], values[1], values[2]};
    return true;
  }

  bool SettingValue(const std::string& name, const std::string& value, WorldSettings* settings) {
    // These three take no plain number, so they are handled before the table. They appear by hand
    // in the message at the end of this method and in the help text, which need the same edit when
    // one is added.
    if (name == "clock") return TimeOfDay(value, &settings->clockHour, &settings->clockMinute);
    if (name == "clock-runs") return YesOrNo(value, "clock-runs", &settings->clockRuns);
    if (name == "language") return Language(value, &settings->language);
    for (const Setting& s : kSettings) {
      if (name != s.name) continue;
      // strtod sets errno on overflow but never clears it, so a value left by an earlier call
      // would make a good number look bad.
      errno = 0;
      char* end = nullptr;
      double parsed = value.empty() ? 0 : std::strtod(value.c_str(), &end);
      // Digits only, which is stricter than strtod: "1e3", "+5" and "5.0" are read as numbers but
      // refused where a whole number is asked for. A setting such as walk-speed may use them.
      bool whole = end != nullptr && value.find_first_not_of("0123456789") == std::string::npos;
      // "nan" would pass every comparison with the bounds.
      if (value.empty() || end != value.c_str() + value.size() || errno != 0 ||
          !std::isfinite(parsed) || parsed < s.min || parsed > s.max || (s.whole && !whole)) {
        std::ostringstream range;
        range << (s.whole ? "a whole number" : "a number") << " from " << s.min << " to " << s.max
              << " for " << s.name;
        return Fail(range.str(), value);
      }
      // Takes effect at once, so when a setting is given twice the later line counts.
      s.apply(*settings, parsed);
      return true;
    }
    std::string names = "clock, clock-runs, language";
    for (const Setting& s : kSettings) names += std::string(", ") + s.name;
    return Fail("a setting name (" + names + ")", name);
  }

 private:
  ErrorList& errors_;
  int line_;
};

// A '#' starts a comment, except inside double quotes, where a file name may hold one.
std::string WithoutComment(const std::string& line) {
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    // Each quotation mark flips the state and there is no escape for one. In the line settings
    // "a#b.ini" # mine, the first # is kept and the second cuts the line. After an unclosed
    // quotation mark a # no longer starts a comment.
    if (line[i] == '"') quoted = !quoted;
    if (line[i] == '#' && !quoted) return line.substr(0, i);
  }
  return line;
}

std::string Trim(const std::string& text) {
  // The carriage return is among the blanks because the file is read as raw bytes and getline cuts
  // only at the newline; lines ending in CR LF would otherwise carry it into their last word.
  size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Splits off the first word; the rest comes back trimmed.
std::string FirstWord(const std::string& text, std::string* rest) {
  // Expects text that starts with a word: a leading blank would give an empty one. "at 0:01:00
  // kill target" splits into "at" and "0:01:00 kill target". With no blank, end is npos and substr
  // takes everything.
  size_t end = text.find_first_of(" \t");
  std::string word = text.substr(0, end);
  *rest = end == std::string::npos ? "" : Trim(text.substr(end));
  return word;
}

// "hold control INPUT_NAME MS": a control held for a time, whatever prompt is on it.
bool ParseControlHold(LineParser& p, const std::string& text, Action* action) {
  std::string ms;
  std::string control = FirstWord(text, &ms);
  action->kind = ActionKind::HoldControl;
  if (!p.Control(control, &action->label)) return false;
  // Checked ahead of the number so that surplus words are reported as such, not as a bad number of
  // milliseconds.
  if (ms.find_first_of(" \t") != std::string::npos) return p.Fail("the end of the line", ms);
  return p.WholeNumber(ms, 1, kMaxControlHoldMs, "the milliseconds the control is held",
                       &action->forMs);
}

// Verbs that take one fixed word: "kill target", "load save", "reload plugin".
struct FixedAction {
  const char* verb;
  const char* object;
  ActionKind kind;
};
// A verb may have several rows, one for each object it takes, as "kill" does. ParseAction compares
// the rest of the line with the object, so the object has to match to the last character.
constexpr FixedAction kFixedActions[] = {
    {"kill", "target", ActionKind::Kill},
    {"kill", "player", ActionKind::KillPlayer},
    {"load", "save", ActionKind::LoadSave},
    {"reload", "plugin", ActionKind::ReloadPlugin},
};

// Sets the kind as soon as the verb is known and then fills only the fields that kind uses. After
// a failure the action is half filled, and the caller drops it.
bool ParseAction(LineParser& p, const Cast& cast, const std::string& text, Action* action) {
  std::string rest;
  std::string verb = FirstWord(text, &rest);
  if (verb == "target") {
    action->kind = ActionKind::Target;
    return p.RoleOf(cast, rest, true, &action->role);
  }
  if (verb == "hold") {
    std::string control;
    // Tried before the label. The two cannot be confused: a label starts with a quotation mark, so
    // a prompt labelled "control" has a first word that still carries its quotes.
    if (FirstWord(rest, &control) == "control") return ParseControlHold(p, control, action);
    action->kind = ActionKind::Hold;
    return p.Label(cast, rest, &action->label);
  }
  if (verb == "remove") {
    action->kind = ActionKind::Remove;
    return p.RoleOf(cast, rest, false, &action->role);
  }
  if (verb == "clock") {
    action->kind = ActionKind::Clock;
    return p.TimeOfDay(rest, &action->hour, &action->minute);
  }
  if (verb == "weather") {
    action->kind = ActionKind::Weather;
    return p.Weather(rest, &action->weather, &action->label);
  }
  if (verb == "move" || verb == "ride") {
    action->kind = verb == "move" ? ActionKind::Move : ActionKind::Ride;
    return p.Place(rest, &action->place);
  }
  std::string objects;
  for (const FixedAction& f : kFixedActions) {
    if (verb != f.verb) continue;
    if (rest == f.object) {
      action->kind = f.kind;
      return true;
    }
    // Gathers the objects this verb would accept. For "kill bear" the message asks for "target" or
    // "player" after kill; if nothing was gathered, the verb itself is unknown and the general
    // message follows.
    objects += std::string(objects.empty() ? "" : " or ") + "\"" + f.object + "\"";
  }
  if (!objects.empty()) return p.Fail(objects + " after " + verb, rest);
  return p.Fail("an action: target, hold, kill, remove, load, reload, clock, weather, move or ride",
                verb);
}

// Accepts the forms of both Windows and Linux whatever the platform: a leading slash or backslash,
// or a colon as the second character, as in "C:".
bool IsAbsolute(const std::string& path) {
  return (!path.empty() && (path[0] == '/' || path[0] == '\\')) ||
         (path.size() > 1 && path[1] == ':');
}

// A file the scenario names, found beside the scenario unless the name is absolute.
std::string BesideScenario(const std::string& scenarioFile, const std::string& name) {
  if (IsAbsolute(name)) return name;
  // Everything up to the last slash is kept: "runs/day.txt" and "a.ini" give "runs/a.ini". A
  // scenario path without a slash leaves the name as it is, relative to the working directory.
  size_t slash = scenarioFile.find_last_of("/\\");
  return slash == std::string::npos ? name : scenarioFile.substr(0, slash + 1) + name;
}

}  // namespace

// Starts from an empty cast, so the text's own cast lines have to supply the characters and labels
// its actions use.
bool ParseScenario(const std::string& text, const std::string& fileName, Scenario* scenario,
                   std::string* error) {
  return ParseScenario(text, fileName, Cast{}, scenario, error);
}

bool ParseScenario(const std::string& text, const std::string& fileName, const Cast& cast,
                   Scenario* scenario, std::string* error) {
  Scenario parsed;
  parsed.fileName = fileName;
  parsed.cast = cast;
  ErrorList errors(fileName);
  int endLine = 0;
  int settingsLine = 0;
  uint64_t lastAt = 0;
  std::istringstream lines(text);
  std::string raw;
  // A line at fault is reported and passed over, so one reading lists every error of the file.
  for (int number = 1; std::getline(lines, raw); ++number) {
    // The comment goes first, so blanks between the statement and its '#' are trimmed as well.
    std::string line = Trim(WithoutComment(raw));
    if (line.empty()) continue;
    LineParser p(errors, number);
    std::string rest;
    std::string keyword = FirstWord(line, &rest);
    // Tested before any keyword, so a second end line is also reported as coming after the first.
    if (endLine != 0) {
      p.Fail("nothing after the end line " + std::to_string(endLine), line);
    } else if (keyword == "set") {
      std::string value;
      std::string name = FirstWord(rest, &value);
      p.SettingValue(name, value, &parsed.settings);
    } else if (keyword == "at") {
      Action action;
      action.line = number;
      std::string what;
      if (!p.Time(FirstWord(rest, &what), &action.atMs)) continue;
      // Equal times pass, and such actions stay in the order of the file. The time is written back
      // in the message as it was understood, not as it was typed.
      if (action.atMs < lastAt) {
        p.Fail("a time no earlier than the action before (" + FormatGameTime(lastAt) + ")",
               FormatGameTime(action.atMs));
        continue;
      }
      if (!ParseAction(p, parsed.cast, what, &action)) continue;
      // Moves on only for an action that was accepted. A faulty line with a mistyped late time
      // therefore does not make the good lines after it look out of order.
      lastAt = action.atMs;
      parsed.actions.push_back(action);
    } else if (keyword == "end") {
      // An end line at fault is still the end: what follows it is reported as after it.
      endLine = number;
      if (!p.Time(rest, &parsed.endMs)) continue;
      // An end at the same moment as the last action is accepted; only an earlier one, or 0, is
      // refused.
      if (parsed.endMs == 0 || parsed.endMs < lastAt) {
        p.Fail("an end after the last action (" + FormatGameTime(lastAt) + ") and after 0", rest);
      }
    } else if (keyword == "settings") {
      if (settingsLine != 0) {
        p.Fail("one settings line (the first is line " + std::to_string(settingsLine) + ")", line);
        continue;
      }
      // The quotation marks are optional and serve names that hold a '#'. An empty pair leaves an
      // empty name, which is refused just below.
      std::string name = rest.size() >= 2 && rest.front() == '"' && rest.back() == '"'
                             ? rest.substr(1, rest.size() - 2)
                             : rest;
      if (name.empty()) {
        p.Fail("the plugin's settings file after settings", rest);
        continue;
      }
      parsed.settingsFile = BesideScenario(fileName, name);
      // Noted only once a name has been accepted, so a faulty settings line does not cause the
      // next, correct one to be reported as a second.
      parsed.settingsLine = settingsLine = number;
    } else if (keyword == "cast") {
      std::string expected;
      // Actions already read were checked against the cast as it stood, so it may not change after
      // them. Only accepted actions count here.
      if (!parsed.actions.empty()) {
        p.Fail("every cast line before the first action", line);
      } else if (!ParseCastLine(rest, &parsed.cast, &expected)) {
        p.Fail(expected + " after cast", rest);
      }
    } else {
      p.Fail("a statement: set, settings, at, end or cast", keyword);
    }
  }
  // A faulty end line has set endLine too, so this message comes only when there was no end line
  // at all. It has no line to point at, hence the 0.
  if (endLine == 0) errors.Add(0, "expected an \"end H:MM:SS\" line, got the end of the file");
  if (!errors.Empty()) {
    *error = errors.Text();
    return false;
  }
  *scenario = std::move(parsed);
  return true;
}

bool LoadScenarioFile(const std::string& path, const Cast& cast, Scenario* scenario,
                      std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    // Taken at once, since the library calls made while building the message may change errno.
    const int cause = errno;
    *error = Printable(path) + (cause == ENOENT ? std::string(": no such scenario file")
                                                : ": cannot open the scenario file: " +
                                                      std::string(std::strerror(cause)));
    return false;
  }
  std::string text;
  char buffer[4096];
  size_t read;
  while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, read);
  // A folder opens like a file on Linux and fails at the first read.
  const bool failed = std::ferror(file) != 0;
  // Saved before fclose, which may set errno itself. The value is used only if ferror reported a
  // failure, because reading to the end of the file also stops the loop.
  const int cause = errno;
  std::fclose(file);
  if (failed) {
    *error = Printable(path) + ": cannot read the scenario file: " + std::strerror(cause);
    return false;
  }
  return ParseScenario(text, path, cast, scenario, error);
}

// Roles, labels and the numeric settings are listed from the cast and the tables. The actions, the
// language codes and the first three settings are fixed text, so a change to the parser there has
// to be repeated here.
std::string ScenarioFormatHelp(const Cast& cast) {
  std::string help =
      "Scenario files: one statement a line, '#' starts a comment (not inside double quotes).\n"
      "  set NAME VALUE        a world setting, for the whole run\n"
      "  settings FILE         the plugin's settings file (relative to the scenario's folder),\n"
      "                        copied beside the plugin as its .ini; --settings overrides it\n"
      "  at H:MM:SS ACTION     a player action at that game time (times never go back)\n"
      "  end H:MM:SS           the end of the run: exactly once, after every action\n"
      "  cast ...              who plays: camp_sim writes these itself from the scene files\n"
      "                        (cast character SCENE ID MODEL X Y Z \"NAME\", cast prompt\n"
      "                        \"LABEL\"), before the first action\n"
      "Actions:\n"
      "  target ROLE           the player targets a ped: a character by its id in its scene\n"
      "                        file, stranger (a ped of a model no scene uses) or other-ID (a\n"
      "                        second ped of that character's model); the last two are brought\n"
      "                        in on first use. Here:";
  for (const std::string& r : RoleWords(cast, false)) help += " " + r;
  help +=
      "\n"
      "  target nothing        the player looks away\n"
      "  hold \"LABEL\"          the player holds a prompt until it completes:";
  for (const std::string& l : cast.labels) help += " \"" + l + "\"";
  help +=
      "\n"
      "                        (on the control the prompt was registered with, for its hold\n"
      "                        time)\n"
      "  hold control INPUT_NAME MS\n"
      "                        the player holds a control for MS game milliseconds; a prompt\n"
      "                        on it completes once held for its hold time\n"
      "  kill target           whatever the player targets dies\n"
      "  kill player           the player dies; a new player ped respawns respawn-ms later\n"
      "  remove ROLE           that ped leaves the world\n"
      "  load save             a save is loaded: everything the plugin made is gone, the player\n"
      "                        is a new ped, loading-frames frames pass with no script frame,\n"
      "                        then the script starts again with the library's state kept\n"
      "  reload plugin         the host's developer key: the plugin is unloaded (its script\n"
      "                        unregistered), freed and loaded afresh with zeroed state; the\n"
      "                        world keeps what the old instance made\n"
      "  clock H:MM            the game's clock jumps to that time of day (the player sleeps,\n"
      "                        a save from another hour is loaded)\n"
      "  weather NAME          the weather turns to that type at once: a name of the game's\n"
      "                        list (RAIN, SUNNY, THUNDERSTORM, ...) or its hash 0xHHHHHHHH\n"
      "  move X Y Z            the player is at that place at once (a teleport)\n"
      "  ride X Y Z            the player rides there at ride-speed and stops\n"
      "Settings:\n"
      "  clock H:MM            the game's time of day in the first frame (default 12:00)\n"
      "  clock-runs yes|no     the clock runs at the game's pace, a day in 48 minutes of game\n"
      "                        time (default no: it stands)\n"
      "  language CODE         the game's language: en fr de it es pt pl ru ko zh-tw ja\n"
      "                        es-mx zh-cn (default en)\n";
  for (const Setting& s : kSettings) {
    char line[160];
    // Names are padded to 20 columns so the meanings line up. snprintf cuts a row to 159
    // characters, and a meaning long enough to reach that would lose its line end as well.
    std::snprintf(line, sizeof line, "  %-20s  %s\n", s.name, s.meaning);
    help += line;
  }
  return help;
}

}  // namespace campsim
