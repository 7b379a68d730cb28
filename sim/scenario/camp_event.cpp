/*
 * Turns one camp event into one line of narration: game time, actor, verb and details. EventLine
 * uses the event's kind as an index into a table that gives the verb and a detail style, and
 * Details then picks the event fields that style needs and formats them. Because the table is
 * positional, its rows must keep the order of CampEventKind. IsLifeEvent stands apart from the
 * table and sorts kinds for callers such as the timeline.
 */
#include "sim/scenario/camp_event.h"

#include <cstdio>

#include "sim/scenario/game_time.h"

namespace campsim {
namespace {

// How each kind reads: its verb, and which details follow it.
enum Detail {
  kText,
  kQuotedText,
  kPos,
  kDegrees,
  kMetres,
  kPosAndDegrees,
  kLine,
  kCount,
  kShown,
  kUnheard,
  kPosAndSpeed
};
struct KindFormat {
  const char* verb;
  Detail detail;
};
constexpr KindFormat kFormats[] = {
    {"spawned at", kPosAndDegrees},   // PedSpawned
    {"object", kText},                // ObjectPlaced (position follows)
    {"prop set", kQuotedText},        // PropsetPlaced
    {"named", kQuotedText},           // Named
    {"map layer requested", kText},   // LayerRequested
    {"map layer removed", kText},     // LayerRemoved
    {"activity", kText},              // Activity
    {"outfit", kText},                // Outfit
    {"walks to", kPos},               // WalkTo
    {"arrives at", kPos},             // Arrived
    {"wanders within", kMetres},      // Wander
    {"placed at", kPos},              // Placed
    {"faces", kDegrees},              // Faces
    {"prompt shown", kShown},         // PromptShown
    {"prompt removed", kQuotedText},  // PromptRemoved
    {"conversation starts", kQuotedText},
    {"says", kLine},                 // Line
    {"conversation ends", kCount},   // ConversationEnd
    {"", kText},                     // PlayerAction
    {"FAILURE:", kText},             // Failure
    {"would say", kUnheard},         // SilentLine
    {"loads a save:", kText},        // SaveLoaded
    {"dies:", kText},                // PlayerDied
    {"respawns as", kText},          // PlayerRespawned
    {"reloads the plugin:", kText},  // PluginReloaded
    {"ScriptMain starts", kText},    // ScriptStarted
    {"log:", kText},                 // LogLine
    {"clock jumps to", kText},       // ClockJumped
    {"clock strikes", kText},        // ClockHour
    {"weather turns", kText},        // WeatherChanged
    {"teleports to", kPos},          // Teleported
    {"rides to", kPosAndSpeed},      // RidesTo
    {"stops riding at", kPos},       // RideEnds
    {"comes", kText},                // SceneCame
    {"goes", kText},                 // SceneWent
};
// Catches a kind added without a row, or the reverse, but not two rows swapped: those would
// compile and narrate the wrong verb.
static_assert(sizeof kFormats / sizeof kFormats[0] == static_cast<size_t>(kLastCampEventKind) + 1);

std::string Position(const sim::Vec3& p) {
  char text[80];
  std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f)", p.x, p.y, p.z);
  return text;
}

// The fixed buffer takes only numbers and constant words; the event's own texts are joined as
// std::string, so their length is not limited by it.
std::string Details(const CampEvent& e, Detail detail) {
  char text[64];
  switch (detail) {
    case kText:
      // Objects share the plain style with many kinds, so the position is added by kind here
      // instead of through a style of its own.
      return e.kind == CampEventKind::ObjectPlaced ? e.text + " at " + Position(e.pos) : e.text;
    case kQuotedText:
      return "\"" + e.text + "\"" +
             (e.kind == CampEventKind::PropsetPlaced ? " at " + Position(e.pos) : "");
    case kPos:
      return Position(e.pos);
    case kDegrees:
      std::snprintf(text, sizeof text, "%.3f degrees", e.number);
      return text;
    case kMetres:
      std::snprintf(text, sizeof text, "%.1f m", e.number);
      return text;
    case kPosAndDegrees:
      std::snprintf(text, sizeof text, " facing %.3f", e.number);
      return Position(e.pos) + text;
    case kLine:
      std::snprintf(text, sizeof text, " variation %d", static_cast<int>(e.number));
      return e.text + text;
    case kCount:
      // The format begins with the closing quote of the label: text "Stew" with number 3 gives
      // "Stew" after 3 lines. The cast is needed because number is a double and %d reads an int.
      std::snprintf(text, sizeof text, "\" after %d lines", static_cast<int>(e.number));
      return "\"" + e.text + text;
    case kShown:
      return "\"" + e.text + "\" (hold " + e.text2 + ")";
    case kPosAndSpeed:
      std::snprintf(text, sizeof text, " at %.1f m/s", e.number);
      return Position(e.pos) + text;
    case kUnheard:
      std::snprintf(text, sizeof text, " variation %d, but ", static_cast<int>(e.number));
      return e.text + text + e.text2 + ": nobody hears it";
  }
  return "";
}

}  // namespace

// The timeline draws a dashed line for each kind accepted here and looks its label up in
// kLifeMarks, so a kind added here needs a row there or its label stays empty.
bool IsLifeEvent(CampEventKind kind) {
  switch (kind) {
    case CampEventKind::SaveLoaded:
    case CampEventKind::PlayerDied:
    case CampEventKind::PlayerRespawned:
    case CampEventKind::PluginReloaded:
    case CampEventKind::ScriptStarted:
      return true;
    default:
      return false;
  }
}

std::string EventLine(const CampEvent& e) {
  // There is no range check: kind must be a declared enumerator.
  const KindFormat& format = kFormats[static_cast<int>(e.kind)];
  char head[160];
  // Pads the time on the left to 12 and the actor on the right to 11, so verbs line up; a longer
  // actor name pushes its verb right.
  std::snprintf(head, sizeof head, "%12s  %-11s ", FormatGameTime(e.atMs).c_str(), e.actor.c_str());
  std::string verb = format.verb;
  // PlayerAction has an empty verb, and skipping its space keeps the player's text in the verb
  // column.
  return head + (verb.empty() ? "" : verb + " ") + Details(e, format.detail);
}

}  // namespace campsim
