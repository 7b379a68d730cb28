/*
 * Turns a recorded event into one line of text in two styles, chosen by a normalised flag passed
 * down through every level. The line starts with frame and time, and the body depends on the event
 * kind; for a native call the catalogue row decides how each word and the result are printed.
 * Normalised text leaves out addresses and module values, which differ between processes, while
 * the dump style keeps them. Calls that disagree with the catalogue are still printed, with the
 * disagreement marked.
 */
#include "sim/format.h"

#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "sim/catalogue.h"

namespace sim {
namespace {

// Declared separately to carry the attribute, which lets the compiler check arguments against the
// format string.
std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Printf(const char* format, ...) {
  // Longer output is cut to 255 characters. Text of unknown length, such as names and messages, is
  // therefore joined with + outside this function.
  char buffer[256];
  va_list list;
  va_start(list, format);
  std::vsnprintf(buffer, sizeof buffer, format, list);
  va_end(list);
  return buffer;
}

// A float travels in the low 32 bits of its word, so 0x3F800000 reads as 1. memcpy reinterprets
// the bits without breaking aliasing rules.
float FloatOf(uint64_t word) {
  uint32_t bits = static_cast<uint32_t>(word);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A null extra name prints as null and an empty one as "", so the two stay distinguishable.
std::string Speech(const SpeechCapture& s) {
  std::string out = "speech{line=" + Quoted(s.lineName) +
                    ", extra=" + (s.extraNameNull ? std::string("null") : Quoted(s.extraName)) +
                    Printf(", variation=%d, params=0x%08X, options=%u,%u,%u,%u", s.variation,
                           s.paramsHash, s.options[0], s.options[1], s.options[2], s.options[3]);
  // The pads are shown, all six together, only if at least one is not zero.
  bool padsClear = true;
  for (uint32_t pad : s.pads) padsClear = padsClear && pad == 0;
  if (!padsClear) {
    out += Printf(", pads=%X,%X,%X,%X,%X,%X", s.pads[0], s.pads[1], s.pads[2], s.pads[3], s.pads[4],
                  s.pads[5]);
  }
  return out + "}";
}

// A 32-bit argument whose upper half is not zero is a marshalling error; show the whole word.
std::string Upper(uint64_t word) {
  // For example, the word 0xFFFFFFFF00000005 under code h prints as 5{upper half 0xFFFFFFFF}.
  return (word >> 32) != 0
             ? Printf("{upper half 0x%08" PRIX32 "}", static_cast<uint32_t>(word >> 32))
             : std::string();
}

std::string Argument(const Event& e, size_t i, char type, bool normalised) {
  uint64_t word = e.args[i];
  uint32_t low = static_cast<uint32_t>(word);
  // texts is empty for a call without text arguments, so the index has to be checked before use.
  const std::string* text = i < e.texts.size() ? &e.texts[i] : nullptr;
  switch (type) {
    case 'h':
      return Printf("%" PRIu32, low) + Upper(word);
    case 'i':
      return Printf("%" PRId32, static_cast<int32_t>(low)) + Upper(word);
    case 'f':
      return Printf("%.7g", FloatOf(word)) + Upper(word);
    case 'H':
      return Printf("0x%08" PRIX32, low) + Upper(word);
    case 'b':
      // A BOOL other than 0 or 1 keeps its number, so 2 prints as 2 rather than true.
      return (low == 0   ? std::string("false")
              : low == 1 ? std::string("true")
                         : Printf("%" PRIu32, low)) +
             Upper(word);
    case 't':
      if (word == 0) return "null";
      return text != nullptr ? Quoted(*text) : std::string("?");
    case 'v': {
      std::string label = text != nullptr && !text->empty() ? "text" + Quoted(*text) : "text?";
      return normalised ? label : label + Printf("@%016" PRIX64, word);
    }
    case 'e':
      if (word == 0) return "null";
      // Both styles show the handle written through the pointer, not the address, so traces still
      // differ when the handles do.
      return normalised ? Printf("&=%" PRIu32, e.outEntity)
                        : Printf("&(wrote %" PRIu32 ")", e.outEntity);
    case 's':
      if (word == 0) return "null";
      return e.speech ? Speech(*e.speech) : std::string("&speech?");
    case 'w':
      if (word == 0) return "null";
      return normalised ? std::string("&out") : Printf("&out@%016" PRIX64, word);
    default:
      return Printf("0x%016" PRIX64, word);
  }
}

std::string ResultText(const Event& e, Result kind, bool normalised) {
  // Every kind but Vector3 uses the first result word alone.
  uint64_t word = e.result[0];
  uint32_t low = static_cast<uint32_t>(word);
  switch (kind) {
    case Result::None:
      return "";
    case Result::Bool:
      return normalised ? (low != 0 ? " -> true" : " -> false")
                        : Printf(" -> %s [0x%016" PRIX64 "]", low != 0 ? "true" : "false", word);
    case Result::Handle:
      return Printf(" -> %" PRIu32, low);
    case Result::Hash:
      return Printf(" -> 0x%08" PRIX32, low);
    case Result::Int:
      return Printf(" -> %" PRId32, static_cast<int32_t>(low));
    case Result::Float:
      return Printf(" -> %.7g", FloatOf(word));
    case Result::Vector3:
      return Printf(" -> (%.7g, %.7g, %.7g)", FloatOf(e.result[0]), FloatOf(e.result[1]),
                    FloatOf(e.result[2]));
    case Result::VarString:
      return normalised ? std::string(" -> text") : Printf(" -> text@%016" PRIX64, word);
  }
  return "";
}

std::string NativeText(const Event& e, bool normalised) {
  const NativeInfo* info = FindNative(e.hash);
  std::string out;
  if (info == nullptr) {
    out = Printf("unknown native 0x%016" PRIX64 "(", e.hash);
    for (size_t i = 0; i < e.args.size(); ++i) {
      out += (i > 0 ? ", " : "") + Printf("0x%" PRIX64, e.args[i]);
    }
    return out + ")";
  }
  out = std::string(info->name) + "(";
  size_t expected = ArgCount(*info);
  for (size_t i = 0; i < e.args.size(); ++i) {
    // Words beyond the expected count get a code that Argument does not know, so they print as raw
    // 64-bit hex.
    char type = i < expected ? info->args[i] : '?';
    out += (i > 0 ? ", " : "") + Argument(e, i, type, normalised);
  }
  out += ")";
  // Covers too few words as well as too many: two words for "hbb" adds {2 words, expects 3}.
  if (e.args.size() != expected) {
    out +=
        " {" + std::to_string(e.args.size()) + " words, expects " + std::to_string(expected) + "}";
  }
  return out + ResultText(e, info->result, normalised);
}

std::string Body(const Event& e, bool normalised) {
  switch (e.kind) {
    case EventKind::Native:
      return NativeText(e, normalised);
    case EventKind::Wait:
      return Printf("scriptWait(%" PRIu32 ")", e.waitMs);
    case EventKind::Register:
      return normalised ? std::string("scriptRegister(module)")
                        : Printf("scriptRegister(module 0x%" PRIX64 ")", e.module);
    case EventKind::Unregister:
      return normalised ? std::string("scriptUnregister(module)")
                        : Printf("scriptUnregister(module 0x%" PRIX64 ")", e.module);
    case EventKind::Failure:
      return "FAILURE: " + e.message;
  }
  return "";
}

}  // namespace

std::string DumpLine(const Event& event) {
  // Frame and time are left-aligned and padded to 6 and 12 characters, so dump lines form columns;
  // the trace line has no padding.
  return Printf("f%-6" PRIu64 " t=%-12" PRIu64 " ", event.frame, event.timeMs) + Body(event, false);
}

std::string TraceLine(const Event& event) {
  return Printf("f%" PRIu64 " t=%" PRIu64 " ", event.frame, event.timeMs) + Body(event, true);
}

}  // namespace sim
