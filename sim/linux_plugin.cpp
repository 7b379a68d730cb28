#include "sim/linux_plugin.h"

#include "runtime/dll_main.h"
#include "scene/scene_state.h"

namespace sim {

int CallDllMain(unsigned long reason, uint64_t module) {
  return DllMain(reinterpret_cast<ModuleHandle>(module), reason, nullptr);
}

void FreshLoad(Simulation& simulation) {
  (void)simulation;
  gScene = SceneState{};
  CallDllMain(kProcessAttach);
}

void Detach(Simulation& simulation) {
  (void)simulation;
  CallDllMain(kProcessDetach);
}

}  // namespace sim
