// The stand-in host DLL's own part: its entry point, which hands the runner the control
// table, and that table over the portable simulation. The six host functions themselves are
// the same forwarders to the current simulation that the Linux build links.

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>

#include "sim/format.h"
#include "sim/scenario/pictures.h"
#include "sim/scenario/scenario_parser.h"
#include "sim/scenario/scenario_player.h"
#include "sim/simulation.h"
#include "sim/wine/host_control.h"

namespace simwine {
namespace {

std::unique_ptr<sim::Simulation> gSimulation;
// A scenario run owns its simulation; gSimulation stays empty then.
std::unique_ptr<campsim::ScenarioPlayer> gPlayer;
// Counts over the life of the DLL: neither a start nor a stop sets it back to 0.
uint64_t gClockReads = 0;
void (*gUnloadPlugin)() = nullptr;
void (*gLoadPlugin)() = nullptr;
std::string gLogPath;

// Plain and scenario runs both reach their simulation this way, so the functions below need not
// know which is on. It needs a current simulation, so they are for use between a start and Stop.
sim::Simulation& Sim() { return *sim::Simulation::Current(); }

void Start(uint64_t startMs, uint32_t frameStepMs, TraceSink sink) {
  sim::SimOptions options;
  options.startMs = startMs;
  options.frameStepMs = frameStepMs;
  // The runner keeps the trace; holding every event here as well would grow without bound.
  options.keepEvents = false;
  // The line lives only until the sink returns, so a sink that keeps it must copy it.
  options.observer = [sink](const sim::Event& event) { sink(sim::TraceLine(event).c_str()); };
  gSimulation = std::make_unique<sim::Simulation>(options);
}

void RunFrames(uint64_t count) { Sim().RunFrames(count); }
uint64_t RegisteredModule() {
  bool registered = Sim().State() != sim::ScriptState::None;
  return registered ? Sim().RegisteredModule() : 0;
}
bool ScriptRegistered(uint64_t module) { return Sim().StateOf(module) != sim::ScriptState::None; }
void Fail(const char* message) { Sim().Fail(message); }
size_t FailureCount() { return Sim().Failures().size(); }
void Stop() {
  gSimulation.reset();
  gPlayer.reset();
}
uint64_t VirtualTickCount64() {
  ++gClockReads;
  return Sim().NowMs();
}
uint64_t ClockReads() { return gClockReads; }

bool StartScenario(const char* text, const char* fileName, TraceSink trace, TraceSink events,
                   char* error, size_t errorSize) {
  campsim::Scenario scenario;
  std::string message;
  // Parsed into a local first, so malformed text leaves any current player as it was; the message
  // is cut to fit errorSize.
  if (!campsim::ParseScenario(text, fileName, &scenario, &message)) {
    std::snprintf(error, errorSize, "%s", message.c_str());
    return false;
  }
  campsim::PlayerSinks sinks;
  sinks.trace = [trace](const std::string& line) { trace(line.c_str()); };
  sinks.events = [events](const campsim::CampEvent& event) {
    events(campsim::EventLine(event).c_str());
  };
  campsim::PluginHost host;
  host.logPath = gLogPath;
  // A reload needs both halves, so with either missing the host gets neither. The lambdas read the
  // globals at each call.
  if (gUnloadPlugin != nullptr && gLoadPlugin != nullptr) {
    host.unload = [](sim::Simulation&) { gUnloadPlugin(); };
    host.load = [](sim::Simulation&) { gLoadPlugin(); };
  }
  gPlayer = std::make_unique<campsim::ScenarioPlayer>(std::move(scenario), sinks, host);
  return true;
}

// The path is copied, so the caller's text need not outlast the call; StartScenario takes it up
// when it builds the host.
void SetPluginLoader(void (*unloadPlugin)(), void (*loadPlugin)(), const char* logPath) {
  gUnloadPlugin = unloadPlugin;
  gLoadPlugin = loadPlugin;
  gLogPath = logPath;
}

uint64_t PlayScenario(uint64_t spanMs, const char* pictureDir) {
  uint64_t frames = gPlayer->Play(spanMs);
  // Unloading comes while the player still exists, so the plugin's detach can still reach the
  // simulation, and before the record is drawn.
  gPlayer->Unload();
  std::string failed;
  if (pictureDir[0] != '\0' && !campsim::WritePictures(gPlayer->Record(), pictureDir, &failed)) {
    Sim().Fail("cannot write the picture " + failed);
  }
  return frames;
}

// The entries follow HostControl's field order by position alone. Several fields share a type,
// such as registeredModule and clockReads, so a swapped pair would still compile.
constexpr HostControl kControl = {
    Start,         RunFrames,    RegisteredModule,   Fail,
    FailureCount,  Stop,         VirtualTickCount64, ClockReads,
    StartScenario, PlayScenario, SetPluginLoader,    ScriptRegistered};

}  // namespace
}  // namespace simwine

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  // A null module name stands for the process's executable, not this DLL. A program without the
  // export still loads the DLL, only unconnected; returning FALSE here would make the load fail.
  auto connect = reinterpret_cast<simwine::ConnectScriptHostFunction>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(nullptr), simwine::kConnectScriptHost)));
  if (connect != nullptr) connect(&simwine::kControl);
  return TRUE;
}
