#pragma once

// One run of the stand-in: the virtual clock, the world, the recorder, and the host side of
// the script (registration, its context, its waits). The host functions of each platform
// route to Simulation::Current(). Only one simulation exists at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sim/clock.h"
#include "sim/recorder.h"
#include "sim/script_context.h"
#include "sim/world.h"

namespace sim {

struct SimOptions {
  uint64_t startMs = 1000000;  // clock reading in frame 0
  uint32_t frameStepMs = 33;   // the clock advances this much between frames
  uint64_t maxCallsWithoutYield = 100000;
  bool keepEvents = true;  // false: events go only to the observer
  Recorder::Observer observer;
  size_t scriptStackBytes = 1u << 20;
  // The plugin's file as the stand-in loaded it (UTF-8), handed to a plugin that asks for its
  // module's path; empty: the run has no file, so the plugin reads no settings and writes no
  // log beside itself.
  std::string pluginPath;
};

enum class ScriptState { None, Registered, Running, Finished, Abandoned };

class Simulation {
 public:
  explicit Simulation(SimOptions options = {});
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // The simulation the host functions talk to; nullptr when none exists.
  static Simulation* Current();

  // --- Frame loop ---
  // One frame: start a newly registered script, resume the script if its wait is over, then
  // let the world move on and the clock advance by one step.
  void RunFrame();
  void RunFrames(uint64_t count);
  // Frames until the clock has moved on by at least ms.
  void RunFor(uint64_t ms);
  // Frames until done() holds (checked before each frame) or maxFrames ran; true if done.
  bool RunUntil(const std::function<bool()>& done, uint64_t maxFrames);

  uint64_t Frame() const { return frame_; }
  uint64_t NowMs() const { return clock_.NowMs(); }
  const Clock& GetClock() const { return clock_; }
  // The clock leaps ahead between frames by ms; frames go on at their usual step afterwards.
  void JumpClock(uint64_t ms) { clock_.Jump(ms); }
  World& GetWorld() { return world_; }
  Recorder& GetRecorder() { return recorder_; }
  const SimOptions& Options() const { return options_; }
  // The plugin's file from now on, as another copy of the library loaded under another name
  // in the same process would see it (SimOptions::pluginPath).
  void SetPluginPath(std::string path) { options_.pluginPath = std::move(path); }

  // --- Scripts: one per module that registered one, as a host runs each plugin's script. With
  // one plugin there is one; two copies of the plugin under different file names have two,
  // run in the order they registered, each on a context of its own. ---
  // The state and module of the script registered last (None and 0 when there is none).
  ScriptState State() const;
  uint64_t RegisteredModule() const;
  // The state of the script that module registered; None when it has none.
  ScriptState StateOf(uint64_t module) const;
  // Stops every running script (its stack is dropped) and starts it again on the next frame,
  // as a host does that restarts scripts while the libraries stay loaded.
  void RestartScript();
  // Drops the script's context without running it further.
  void AbandonScript(const std::string& why);
  // A save is loaded: the script stops where it is (its stack is dropped), the world is
  // rebuilt without anything the plugin made (World::LoadSave), loadingFrames frames pass with
  // no script frame while the clock moves on (the loading screen), and then the registered
  // script starts again from its entry, the library's state kept.
  void LoadSave(uint64_t loadingFrames);
  bool Loading() const { return loadingFramesLeft_ != 0; }
  // How often a script has been started on a new context: once per registration, restart and
  // load.
  uint64_t ScriptStarts() const { return scriptStarts_; }
  // Whether the next frame starts the script on a new context, before anything else it runs.
  bool ScriptStartsNextFrame() const;

  // --- Failures: anything the stand-in refuses (unknown native, wrong word count, runaway
  // loop...). Each is also recorded as an event so the dump shows where it happened. ---
  void Fail(const std::string& message);
  const std::vector<std::string>& Failures() const { return failures_; }
  // Hands the failures over and forgets them: for tests that provoke one on purpose.
  std::vector<std::string> TakeFailures() { return std::move(failures_); }

  // --- Whose code runs: called with true when control passes to the plugin's own code (a
  // resume of the script, the return of a host function) and with false when it comes back to
  // the stand-in (a host function entered, the script yielded). Cost measurements install it
  // to count only what the plugin itself spends. One hook for all simulations; nullptr: none.
  using PluginCodeHook = void (*)(bool pluginRunning);
  static void SetPluginCodeHook(PluginCodeHook hook);

  // --- Host side, called by the platform's host functions ---
  void OnScriptRegister(uint64_t module, ScriptContext::Entry entry);
  void OnScriptUnregister(uint64_t module);
  void OnScriptWait(uint32_t ms);
  void OnNativeInit(uint64_t hash);
  void OnNativePush64(uint64_t word);
  uint64_t* OnNativeCall();

 private:
  struct Script {
    uint64_t module = 0;
    ScriptContext::Entry entry = nullptr;
    std::unique_ptr<ScriptContext> context;
    ScriptState state = ScriptState::None;
    uint64_t wakeMs = 0;
    uint64_t wakeFrame = 0;
  };
  bool InScript() const {
    return running_ != nullptr && running_->context != nullptr && running_->context->Running();
  }
  Script* Find(uint64_t module);
  // One script's part of a frame: its start, when it is registered, and its resumption when due.
  void RunScript(Script& script);
  Event StampedEvent(EventKind kind) const;
  Event CaptureNative(const NativeInfo* info) const;
  // From inside the script: stop it here for good.
  void AbandonFromScript();

  SimOptions options_;
  Clock clock_;
  World world_;
  Recorder recorder_;
  uint64_t frame_ = 0;
  std::vector<std::string> failures_;

  // In registration order; held by pointer, since a script's context refers to its slot.
  std::vector<std::unique_ptr<Script>> scripts_;
  Script* running_ = nullptr;  // the script on its context now, or the last one that was
  uint64_t callsSinceYield_ = 0;
  uint64_t loadingFramesLeft_ = 0;
  uint64_t scriptStarts_ = 0;

  bool invocationOpen_ = false;
  uint64_t pendingHash_ = 0;
  std::vector<uint64_t> pendingArgs_;
  uint64_t result_[3] = {};
  bool answering_ = false;       // inside the world's answer to a call
  std::vector<Event> deferred_;  // failures raised meanwhile, recorded after the call
};

}  // namespace sim
