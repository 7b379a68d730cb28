#pragma once

// What a player would see happen in the camp, one event at a time: derived from the host's
// traffic and the world's state, never from the plugin's own variables.

#include <cstdint>
#include <string>

#include "sim/world_types.h"

namespace campsim {

// Who an event is about, by the name the narration shows: a character by the name its scene
// file gives it ("Sadie", "the reader"), a scene's things (objects, prop sets) by the scene's
// name, or one of these.
using Actor = std::string;
inline const Actor kPlayer = "player";
inline const Actor kHost = "host";
inline const Actor kPlugin = "plugin";      // what the plugin itself writes in its log
inline const Actor kWorld = "world";        // map layers, and what no scene owns
inline const Actor kStranger = "stranger";  // a ped of no scene's model the scenario brings in
inline const Actor kSomeone = "someone";    // a ped nobody named

enum class CampEventKind {
  PedSpawned,         // pos, heading in number
  ObjectPlaced,       // text: model hash
  PropsetPlaced,      // text: prop set name
  Named,              // text: prompt name
  LayerRequested,     // text: layer hash; only the first request
  LayerRemoved,       // text: layer hash; only the first removal
  Activity,           // text: scenario name
  Outfit,             // text: outfit hash
  WalkTo,             // pos: the walk target
  Arrived,            // pos: where the walk ended
  Wander,             // number: radius in metres
  Placed,             // pos
  Faces,              // number: heading in degrees
  PromptShown,        // text: label, text2: control name
  PromptRemoved,      // text: label
  ConversationStart,  // text: label
  Line,               // text: line name, number: variation
  ConversationEnd,    // text: label, number: lines spoken
  PlayerAction,       // text: what the player did
  Failure,            // text: the stand-in's message
  SilentLine,         // text: line name, number: variation, text2: why nobody hears it
  SaveLoaded,         // text: what the load does
  PlayerDied,         // text: when the respawn comes
  PlayerRespawned,    // text: the new ped
  PluginReloaded,     // text: what the reload does
  ScriptStarted,      // text: which start of ScriptMain (the first is not reported)
  LogLine,            // text: a line of the plugin's log
  ClockJumped,        // text: the time of day "H:MM" it jumped to
  ClockHour,          // text: the hour "H:00" the running clock has reached
  WeatherChanged,     // text: the weather type's name (or hash)
  Teleported,         // pos: where the player is now
  RidesTo,            // pos: where the player rides, number: metres per second
  RideEnds,           // pos: where the player stopped
  // A scene with [present] conditions, by its name: its first character made while none stood,
  // and the last of its characters deleted.
  SceneCame,
  SceneWent,
};
constexpr CampEventKind kLastCampEventKind = CampEventKind::SceneWent;

// The life events: the world or the plugin starts over in part. The timeline marks them.
bool IsLifeEvent(CampEventKind kind);

struct CampEvent {
  uint64_t atMs = 0;  // game time since the run's first frame
  uint64_t frame = 0;
  Actor actor = kWorld;
  CampEventKind kind = CampEventKind::PlayerAction;
  std::string text;
  std::string text2;
  sim::Vec3 pos;
  double number = 0;
};

// "0:05:12.345  Sadie       activity    WORLD_HUMAN_BROOM_WORKING"
std::string EventLine(const CampEvent& event);

}  // namespace campsim
