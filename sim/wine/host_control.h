#pragma once

// How the runner (playing the game) drives the stand-in host DLL. The DLL exports only the
// six host functions a real host exports, so it hands this table over the other way: when it
// is attached it looks up the runner's exported ConnectScriptHost and passes the table to it.
// Plain C types only: the two modules each carry their own copy of the C++ runtime.

#include <cstddef>
#include <cstdint>

namespace simwine {

using TraceSink = void (*)(const char* line);

struct HostControl {
  // Starts the one simulation: the virtual clock reads startMs in frame 0 and moves by
  // frameStepMs per frame. Every recorded event goes to `sink` as one normalised trace line
  // at the moment it is recorded, so a crash still leaves the trace up to that point.
  void (*start)(uint64_t startMs, uint32_t frameStepMs, TraceSink sink);
  void (*runFrames)(uint64_t count);
  // The module handle the last scriptRegister named; 0 when nothing is registered.
  uint64_t (*registeredModule)();
  // Records a failure found by the runner; it appears in the trace like the host's own.
  void (*fail)(const char* message);
  size_t (*failureCount)();
  // Ends the simulation: an unfinished script fiber is dropped without running further.
  void (*stop)();
  // The virtual clock, in place of KERNEL32's GetTickCount64 for the plugin, and how often
  // it has been read: a plugin that never reads it runs on the real clock.
  uint64_t (*tickCount64)();
  uint64_t (*clockReads)();

  // Scenario runs, in place of start and runFrames. startScenario parses the scenario text
  // and starts the simulation with its clock and world settings; false, with the parser's
  // message in `error`, when the text is malformed, and nothing is started. playScenario
  // then plays the scenario's actions frame by frame to its end (or for spanMs of game time
  // when not 0), writes the two pictures into pictureDir unless it is empty, and returns the
  // frames run. Camp events go to `events` as one line each.
  bool (*startScenario)(const char* text, const char* fileName, TraceSink trace, TraceSink events,
                        char* error, size_t errorSize);
  uint64_t (*playScenario)(uint64_t spanMs, const char* pictureDir);

  // Before startScenario: how the scenario reaches the plugin as a library, through the
  // runner's own loader. unloadPlugin frees it (its detach unregisters its script), loadPlugin
  // loads it afresh (its attach registers it again); a reload in the scenario is the one and
  // then the other, and playScenario ends with an unload, as the game's exit. The lines the
  // plugin writes to the log at logPath (UTF-8; empty: none) appear among the camp events.
  void (*setPluginLoader)(void (*unloadPlugin)(), void (*loadPlugin)(), const char* logPath);

  // Whether the module has a script registered: with two copies of the plugin loaded, the one
  // registered last is not the only one.
  bool (*scriptRegistered)(uint64_t module);
};

// Exported by the runner's executable under this name.
using ConnectScriptHostFunction = void (*)(const HostControl* control);
constexpr const char* kConnectScriptHost = "ConnectScriptHost";

}  // namespace simwine
