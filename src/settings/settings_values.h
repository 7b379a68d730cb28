#pragma once

// One value of the settings file, checked against its key's row and stored in a Settings
// record. All of it runs at compile time as well, so the defaults are made by the same code
// that reads a file and a default that breaks its own rules does not build.

#include <cstddef>
#include <cstdint>

#include "settings/settings.h"
#include "settings/settings_keys.h"
#include "text/utf8.h"

// A stretch of text that is not zero-terminated: the settings file is read in place.
struct TextSpan {
  const char* text;
  size_t size;
};

constexpr size_t TextLength(const char* text) {
  size_t size = 0;
  while (text[size] != '\0') ++size;
  return size;
}

constexpr TextSpan Span(const char* text) { return {text, TextLength(text)}; }

constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Section and key names are matched as Windows matches them in its own INI files: in any case.
constexpr bool EqualsIgnoringCase(TextSpan text, const char* name) {
  size_t i = 0;
  for (; i < text.size; ++i) {
    if (name[i] == '\0' || LowerAscii(text.text[i]) != LowerAscii(name[i])) return false;
  }
  return name[i] == '\0';
}

// 1 for true, 0 for false, -1 for anything else. Players write switches in all these ways.
constexpr int ParseSwitch(TextSpan text) {
  constexpr const char* kTrue[] = {"true", "1", "yes", "on"};
  constexpr const char* kFalse[] = {"false", "0", "no", "off"};
  for (const char* word : kTrue)
    if (EqualsIgnoringCase(text, word)) return 1;
  for (const char* word : kFalse)
    if (EqualsIgnoringCase(text, word)) return 0;
  return -1;
}

// Decimal digits with an optional sign, within [low, high]. Digits past ten cannot be in any
// range of ours, so the value is not built beyond that and never overflows.
constexpr bool ParseWholeNumber(TextSpan text, int32_t low, int32_t high, int32_t* value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size && (text.text[i] == '+' || text.text[i] == '-'))
    negative = text.text[i++] == '-';
  if (i == text.size) return false;
  int64_t magnitude = 0;
  for (; i < text.size; ++i) {
    const char c = text.text[i];
    if (c < '0' || c > '9') return false;
    if (magnitude < 10000000000) magnitude = magnitude * 10 + (c - '0');
  }
  const int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue < low || signedValue > high) return false;
  *value = static_cast<int32_t>(signedValue);
  return true;
}

// INPUT_ and at least one more capital letter, digit or underscore, as the game names its
// controls; the game hashes the name, so a misspelt one would silently bind nothing.
constexpr bool IsControlName(TextSpan text) {
  constexpr TextSpan kPrefix = Span("INPUT_");
  if (text.size <= kPrefix.size || text.size > kMaxControlNameBytes) return false;
  for (size_t i = 0; i < text.size; ++i) {
    const char c = text.text[i];
    if (i < kPrefix.size) {
      if (c != kPrefix.text[i]) return false;
    } else if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
      return false;
    }
  }
  return true;
}

// Well-formed UTF-8, at least one byte, without control characters: what the game can show.
constexpr bool IsLabel(TextSpan text) {
  if (text.size == 0 || text.size > kMaxLabelBytes) return false;
  for (size_t i = 0; i < text.size;) {
    const Utf8Char c = ReadUtf8Char(text.text + i, text.size - i);
    if (c.size == 0 || IsControlCharacter(c.codePoint)) return false;
    i += c.size;
  }
  return true;
}

constexpr bool IsSceneNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '-';
}

// Scene names separated by commas, with spaces or tabs around each, or nothing at all: written
// into out as the names joined by single commas. A name is what a scene file may call its scene,
// so a list that could never match (an empty item, a stray character) is refused whole rather
// than half taken. False, and out untouched, when the list is not that or does not fit.
template <size_t N>
constexpr bool ParseSceneNames(TextSpan text, char (&out)[N]) {
  char names[N] = {};
  size_t used = 0;
  size_t i = 0;
  const auto skipBlanks = [&] {
    while (i < text.size && (text.text[i] == ' ' || text.text[i] == '\t')) ++i;
  };
  skipBlanks();
  while (i < text.size) {
    size_t nameSize = 0;
    for (; i < text.size && IsSceneNameChar(text.text[i]); ++i, ++nameSize) {
      if (used + 1 >= N) return false;
      names[used++] = text.text[i];
    }
    if (nameSize == 0 || nameSize > kMaxListedSceneNameBytes) return false;
    skipBlanks();
    if (i == text.size) break;
    if (text.text[i] != ',') return false;
    ++i;
    skipBlanks();
    if (i == text.size) return false;  // a comma with no name after it
    if (used + 1 >= N) return false;
    names[used++] = ',';
  }
  for (size_t k = 0; k < N; ++k) out[k] = names[k];
  return true;
}

template <size_t N>
constexpr void CopyText(TextSpan text, char (&out)[N]) {
  size_t i = 0;
  for (; i < text.size && i + 1 < N; ++i) out[i] = text.text[i];
  for (; i < N; ++i) out[i] = '\0';
}

// Stores value in the field the key names when it is valid for the key; otherwise leaves
// settings as they are and returns false.
constexpr bool ApplySettingValue(const SettingKey& key, TextSpan value, Settings& settings) {
  switch (key.kind) {
    case SettingKind::kSwitch: {
      const int on = ParseSwitch(value);
      if (on < 0) return false;
      settings.*key.flag = on == 1;
      return true;
    }
    case SettingKind::kWholeNumber:
      return ParseWholeNumber(value, key.low, key.high, &(settings.*key.number));
    case SettingKind::kControlName:
      if (!IsControlName(value)) return false;
      CopyText(value, settings.prompts[key.prompt].control);
      return true;
    case SettingKind::kLabel:
      if (!IsLabel(value)) return false;
      CopyText(value, settings.prompts[key.prompt].label);
      return true;
    case SettingKind::kSceneNames:
      return ParseSceneNames(value, settings.scenesOff);
  }
  return false;
}

// Stores every key's default; false when one of them breaks its own key's rules.
constexpr bool ApplyDefaults(Settings& settings) {
  bool allValid = true;
  for (const SettingKey& key : kSettingKeys)
    allValid = ApplySettingValue(key, Span(key.defaultText), settings) && allValid;
  return allValid;
}

constexpr Settings DefaultSettings() {
  Settings settings{};
  ApplyDefaults(settings);
  return settings;
}

static_assert(
    [] {
      Settings settings{};
      return ApplyDefaults(settings);
    }(),
    "a default of kSettingKeys breaks its own key's rules");

// The value settings hold for key, written as it would stand in the file; returns its length.
// Labels are written bare; the caller quotes them where a sentence needs it.
size_t FormatSettingValue(const SettingKey& key, const Settings& settings, char* out,
                          size_t capacity);
