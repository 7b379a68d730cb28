#pragma once

// The script's own execution context: a stack of its own, entered and left by explicit
// switches. The host resumes it once per due frame; the script suspends itself in scriptWait.
// A script that never returns is abandoned by destroying its context: nothing on its stack
// runs again, the stack is simply released.

#include <cstddef>
#include <memory>

namespace sim {

class ScriptContext {
 public:
  using Entry = void (*)();

  // Linux: ucontext (script_context_linux.cpp). Windows: fibers (script_context_windows.cpp).
  static std::unique_ptr<ScriptContext> Create(Entry entry, size_t stackBytes = 1u << 20);

  virtual ~ScriptContext() = default;

  // Host side: run the script until it suspends or its entry function returns.
  virtual void Resume() = 0;
  // Script side: hand control back to the host; returns when the host resumes the script.
  virtual void Suspend() = 0;
  // True once the entry function has returned; such a context is never resumed again.
  virtual bool Finished() const = 0;
  // True while the script itself is running (between Resume and its Suspend).
  virtual bool Running() const = 0;
  // Whether the code asking runs on the script's own stack, not on one the script made itself:
  // the host saves and resumes only the script's own.
  virtual bool OnOwnStack() const = 0;
};

}  // namespace sim
