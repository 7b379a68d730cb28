// The stand-in host DLL's own part: its entry point, which hands the runner the control
// table, and that table over the portable simulation. The six host functions themselves are
// the same forwarders to the current simulation that the Linux build links.

#include <windows.h>

#include <memory>

#include "sim/format.h"
#include "sim/simulation.h"
#include "sim/wine/host_control.h"

namespace simwine {
namespace {

std::unique_ptr<sim::Simulation> gSimulation;
uint64_t gClockReads = 0;

void Start(uint64_t startMs, uint32_t frameStepMs, TraceSink sink) {
  sim::SimOptions options;
  options.startMs = startMs;
  options.frameStepMs = frameStepMs;
  // The runner keeps the trace; holding every event here as well would grow without bound.
  options.keepEvents = false;
  options.observer = [sink](const sim::Event& event) { sink(sim::TraceLine(event).c_str()); };
  gSimulation = std::make_unique<sim::Simulation>(options);
}

void RunFrames(uint64_t count) { gSimulation->RunFrames(count); }
uint64_t RegisteredModule() {
  bool registered = gSimulation->State() != sim::ScriptState::None;
  return registered ? gSimulation->RegisteredModule() : 0;
}
void Fail(const char* message) { gSimulation->Fail(message); }
size_t FailureCount() { return gSimulation->Failures().size(); }
void Stop() { gSimulation.reset(); }
uint64_t VirtualTickCount64() {
  ++gClockReads;
  return gSimulation->NowMs();
}
uint64_t ClockReads() { return gClockReads; }

constexpr HostControl kControl = {Start,        RunFrames, RegisteredModule,   Fail,
                                  FailureCount, Stop,      VirtualTickCount64, ClockReads};

}  // namespace
}  // namespace simwine

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
  if (reason != DLL_PROCESS_ATTACH) return TRUE;
  auto connect = reinterpret_cast<simwine::ConnectScriptHostFunction>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(nullptr), simwine::kConnectScriptHost)));
  if (connect != nullptr) connect(&simwine::kControl);
  return TRUE;
}
