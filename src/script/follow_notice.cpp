#include "script/follow_notice.h"

#include <cstdio>
#include <cstring>

#include "game/natives.h"

namespace {

// Of the game's screen, from its top left corner: a line of small text at a time, high on the
// left, where it covers no prompt (the game puts them at the bottom right).
constexpr float kLeft = 0.02f;
constexpr float kTop = 0.06f;
constexpr float kLineStep = 0.03f;
constexpr float kScale = 0.35f;
// Warm yellow, opaque: readable on the day's sky and the night's alike.
constexpr int32_t kColour[4] = {255, 214, 120, 255};

// A line of text on screen holds this many bytes before it is broken at a space.
constexpr size_t kLineBytes = 90;
constexpr int kMaxLines = 4;

struct Notice {
  char lines[kMaxLines][kLineBytes + 1];
  int lineCount;
  uint32_t shownMs;
  bool shown;
};

Notice gNotice;

bool ContinuesALetter(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Breaks text into the notice's lines at spaces, each at most kLineBytes; a word longer than a
// line is cut between two letters, never inside one (a file's name is often not ASCII). What
// does not fit in kMaxLines is left out.
void BreakIntoLines(const char* text) {
  gNotice.lineCount = 0;
  size_t at = 0;
  const size_t size = std::strlen(text);
  while (at < size && gNotice.lineCount < kMaxLines) {
    while (text[at] == ' ') ++at;
    size_t length = size - at < kLineBytes ? size - at : kLineBytes;
    if (at + length < size) {
      size_t space = length;
      while (space > 0 && text[at + space] != ' ') --space;
      if (space > 0) {
        length = space;
      } else {
        while (length > 1 && ContinuesALetter(text[at + length])) --length;
      }
    }
    if (length == 0) break;
    char* line = gNotice.lines[gNotice.lineCount++];
    std::memcpy(line, text + at, length);
    line[length] = '\0';
    at += length;
  }
}

}  // namespace

void ShowNotice(const char* text, uint32_t nowMs) {
  BreakIntoLines(text);
  gNotice.shownMs = nowMs;
  gNotice.shown = gNotice.lineCount > 0;
}

void DrawNoticeThisFrame(uint32_t nowMs) {
  if (!gNotice.shown) return;
  if (nowMs - gNotice.shownMs >= kNoticeMs) {
    gNotice.shown = false;
    return;
  }
  for (int i = 0; i < gNotice.lineCount; ++i) {
    SetDebugTextScale(kScale, kScale);
    SetDebugTextColor(kColour[0], kColour[1], kColour[2], kColour[3]);
    const VarString text = CreateVarString(kLiteralStringFlags, kLiteralString, gNotice.lines[i]);
    DrawDebugText(text, kLeft, kTop + kLineStep * static_cast<float>(i));
  }
}
