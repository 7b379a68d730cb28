/*
 * Runs the script on its own mapped stack within the host's thread, using swapcontext to change
 * sides. Resume saves the host in host_ and enters script_; SwitchToHost does the reverse, both
 * for a suspension and after the entry returns. The first Resume begins in Trampoline, later ones
 * continue after the script's last switch.
 */
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "sim/script_context.h"

#if defined(__SANITIZE_ADDRESS__)
#define SIM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIM_ASAN 1
#endif
#endif

#if defined(SIM_ASAN)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace sim {
namespace {

// ucontext with an mmap'ed stack below a guard page. Every switch is announced to ASan so
// it tracks which stack is live; without that it reports false stack overflows.
class UcontextScript final : public ScriptContext {
 public:
  UcontextScript(Entry entry, size_t stackBytes) : entry_(entry) {
    pageBytes_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // Rounds up to whole pages, as mprotect works on pages: with 4096-byte pages, 5000 bytes
    // become 8192, and the guard page is added on top of that.
    stackBytes_ = (stackBytes + pageBytes_ - 1) / pageBytes_ * pageBytes_;
    mapBytes_ = stackBytes_ + pageBytes_;
    void* map =
        mmap(nullptr, mapBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) {
      std::fprintf(stderr, "sim: cannot map a script stack of %zu bytes\n", mapBytes_);
      std::abort();
    }
    map_ = static_cast<char*>(map);
    mprotect(map_, pageBytes_, PROT_NONE);  // overflow faults instead of corrupting
    stack_ = map_ + pageBytes_;

    getcontext(&script_);
    script_.uc_stack.ss_sp = stack_;
    script_.uc_stack.ss_size = stackBytes_;
    // With no context to follow, returning from Trampoline would end the thread, so it must leave
    // by a switch.
    script_.uc_link = nullptr;
    // makecontext passes int-sized arguments, so the pointer travels as two 32-bit halves that
    // Trampoline joins again. The object must therefore stay at this address.
    auto self = reinterpret_cast<uintptr_t>(this);
    makecontext(&script_, reinterpret_cast<void (*)()>(&Trampoline), 2,
                static_cast<unsigned>(self >> 32), static_cast<unsigned>(self & 0xFFFFFFFFu));
  }

  ~UcontextScript() override {
#if defined(SIM_ASAN)
    // Frames abandoned on this stack leave poisoned redzones behind; clear them so a later
    // mapping at the same address starts clean.
    __asan_unpoison_memory_region(stack_, stackBytes_);
#endif
    munmap(map_, mapBytes_);
  }

  void Resume() override {
    // Entering a finished script would run on past Trampoline's last switch and off its end.
    if (finished_ || running_) return;
    running_ = true;
#if defined(SIM_ASAN)
    void* hostFake = nullptr;
    __sanitizer_start_switch_fiber(&hostFake, stack_, stackBytes_);
#endif
    swapcontext(&host_, &script_);
#if defined(SIM_ASAN)
    __sanitizer_finish_switch_fiber(hostFake, nullptr, nullptr);
#endif
    running_ = false;
  }

  void Suspend() override { SwitchToHost(/*leaving=*/false); }

  bool Finished() const override { return finished_; }
  bool Running() const override { return running_; }
  bool OnOwnStack() const override {
    // A local's address lies on whichever stack is running now.
    const char here = 0;
    const auto at = reinterpret_cast<uintptr_t>(&here);
    const auto bottom = reinterpret_cast<uintptr_t>(stack_);
    return at >= bottom && at < bottom + stackBytes_;
  }

 private:
  static void Trampoline(unsigned high, unsigned low) {
    auto* self = reinterpret_cast<UcontextScript*>((static_cast<uintptr_t>(high) << 32) | low);
#if defined(SIM_ASAN)
    // A first entry has no fake stack to restore, hence the null; the host's bounds are recorded
    // for the switch back.
    __sanitizer_finish_switch_fiber(nullptr, &self->hostBottom_, &self->hostSize_);
#endif
    self->entry_();
    self->finished_ = true;
    self->SwitchToHost(/*leaving=*/true);
  }

  void SwitchToHost(bool leaving) {
#if defined(SIM_ASAN)
    void* scriptFake = nullptr;
    // Null tells ASan to free the script's fake stack, since a finished script is not entered
    // again.
    __sanitizer_start_switch_fiber(leaving ? nullptr : &scriptFake, hostBottom_, hostSize_);
    swapcontext(&script_, &host_);
    // Reached only once the host resumes the script, and takes the host's bounds afresh.
    __sanitizer_finish_switch_fiber(scriptFake, &hostBottom_, &hostSize_);
#else
    (void)leaving;
    swapcontext(&script_, &host_);
#endif
  }

  Entry entry_;
  size_t pageBytes_ = 0;
  size_t stackBytes_ = 0;
  size_t mapBytes_ = 0;
  char* map_ = nullptr;
  char* stack_ = nullptr;
  ucontext_t host_{};
  ucontext_t script_{};
  bool running_ = false;
  bool finished_ = false;
#if defined(SIM_ASAN)
  const void* hostBottom_ = nullptr;
  size_t hostSize_ = 0;
#endif
};

}  // namespace

std::unique_ptr<ScriptContext> ScriptContext::Create(Entry entry, size_t stackBytes) {
  return std::make_unique<UcontextScript>(entry, stackBytes);
}

}  // namespace sim
