#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "sim/script_context.h"

namespace sim {
namespace {

// Windows fibers: the host thread becomes a fiber on first use (if it is not one already),
// the script gets a fiber of its own. Deleting a fiber that is not running abandons it.
class FiberScript final : public ScriptContext {
 public:
  FiberScript(Entry entry, size_t stackBytes) : entry_(entry) {
    fiber_ = CreateFiber(stackBytes, &FiberProc, this);
    if (fiber_ == nullptr) {
      std::fprintf(stderr, "sim: CreateFiber failed (%lu)\n", GetLastError());
      std::abort();
    }
  }

  ~FiberScript() override {
    if (fiber_ != nullptr) DeleteFiber(fiber_);
  }

  void Resume() override {
    if (finished_ || running_) return;
    if (!IsThreadAFiber()) ConvertThreadToFiber(nullptr);
    host_ = GetCurrentFiber();
    running_ = true;
    SwitchToFiber(fiber_);
    running_ = false;
  }

  void Suspend() override { SwitchToFiber(host_); }

  bool Finished() const override { return finished_; }
  bool Running() const override { return running_; }
  bool OnOwnStack() const override { return GetCurrentFiber() == fiber_; }

 private:
  static void CALLBACK FiberProc(void* param) {
    auto* self = static_cast<FiberScript*>(param);
    self->entry_();
    self->finished_ = true;
    // A fiber procedure must never return (that would end the thread): park here for good.
    for (;;) SwitchToFiber(self->host_);
  }

  Entry entry_;
  void* fiber_ = nullptr;
  void* host_ = nullptr;
  bool running_ = false;
  bool finished_ = false;
};

}  // namespace

std::unique_ptr<ScriptContext> ScriptContext::Create(Entry entry, size_t stackBytes) {
  return std::make_unique<FiberScript>(entry, stackBytes);
}

}  // namespace sim
