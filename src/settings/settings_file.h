#pragma once

// Reads the text of a settings file into a Settings record. A line is a [section], a
// key = value, a comment (; or # first on the line) or blank; a ; after a space or tab ends the
// value, as a comment. Names of sections and keys match in any case; values are taken as
// written, without quotes. The first line that states a key decides it, as with Windows' own
// INI files: a later line of the same key is reported and ignored, also when the first one's
// value was refused.
//
// Bad input never stops the reading: each faulty line gives one problem, hands it to the sink
// and changes nothing, and every good line still applies. A line gives at most one problem.
// A control name the game is not known to have is the one problem that still applies: the
// game's list of controls is incomplete, so the name is used and the problem only says so.

#include <cstddef>
#include <cstdint>

#include "settings/settings.h"
#include "settings/settings_keys.h"
#include "settings/settings_text.h"
#include "settings/settings_values.h"

enum class SettingsProblemKind : uint8_t {
  kBadValue,          // a known key with a value its row refuses
  kRepeatedKey,       // a known key stated a second time
  kUnknownKey,        // a key the section does not have
  kUnknownSection,    // a [section] the file does not have; its keys are skipped unreported
  kKeyBeforeSection,  // key = value above the first [section]
  kNotASetting,       // neither [section], key = value, comment nor blank
  kMalformedSection,  // [name without its ], or text after the ]: read as [name]
  // A well-formed control name the game's list of controls lacks. The list is incomplete, so
  // the name is used as written; the message names the nearest known control.
  kUnknownControl,
};

struct SettingsProblem {
  SettingsProblemKind kind;
  uint32_t line;              // from 1
  uint32_t firstLine;         // a repeated key: the line that decided it
  TextSpan section;           // as written; for a malformed header the name taken from it
  TextSpan key;               // as written
  TextSpan text;              // the value as written; the whole line where there is no key
  const SettingKey* setting;  // the known key, or nullptr
  // What the known key holds once this line is done, as the file would state it.
  char valueUsed[kMaxSettingValueBytes + 1];
  // An unknown control: the known control nearest to what was written.
  const char* nearestKnown;
};

// Called once per problem, in the order of the lines; the spans point into the text being read
// and stay valid until the next call of ParseSettingsFile.
using SettingsProblemSink = void (*)(const SettingsProblem& problem, void* context);

struct SettingsReadSummary {
  SettingsEncoding encoding;
  uint32_t lines;
  uint32_t valuesApplied;
  uint32_t problems;
  // Values applied that are also problems: controls the game's list lacks, used as written.
  uint32_t unknownControls;
};

// Applies what bytes state onto settings, which normally holds DefaultSettings().
SettingsReadSummary ParseSettingsFile(const uint8_t* bytes, size_t size, Settings& settings,
                                      SettingsProblemSink sink, void* context);
