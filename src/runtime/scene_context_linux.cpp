/*
 * Gives each scene slot its own stack and ucontext, so that a scene can stop midway while the
 * script carries on. PrepareSceneContexts comes first: it stores the body and maps the stacks.
 * EnterSceneContext then saves the script's context in the slot and switches to the scene, and
 * returns once the scene calls LeaveSceneContext, which makes the opposite switch.
 * gRunningSceneContext ties the two together: it tells LeaveSceneContext which slot to save, and
 * is -1 again once the script is back.
 */
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstddef>

#include "runtime/scene_context.h"

#if defined(__SANITIZE_ADDRESS__)
#define CAMP_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CAMP_ASAN 1
#endif
#endif

#if defined(CAMP_ASAN)
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// A stack below a guard page, so an overflow faults instead of writing over another stack.
struct SceneContext {
  char* map;
  char* stack;
  ucontext_t own;
  ucontext_t back;  // the script's context, saved at each entry
#if defined(CAMP_ASAN)
  const void* backBottom;
  size_t backSize;
#endif
};

struct SceneContexts {
  SceneContext slots[kMaxSceneContexts];
  SceneBody body;
  size_t mapBytes;
};

SceneContexts gContexts;

}  // namespace

int32_t gRunningSceneContext = -1;

namespace {

void Begin(unsigned slot) {
  SceneContext& context = gContexts.slots[slot];
#if defined(CAMP_ASAN)
  __sanitizer_finish_switch_fiber(nullptr, &context.backBottom, &context.backSize);
#else
  (void)context;
#endif
  // The body never returns: a scene's frames go on until its context is begun afresh.
  gContexts.body(static_cast<int32_t>(slot));
}

void MakeBeginning(int32_t slot) {
  SceneContext& context = gContexts.slots[slot];
#if defined(CAMP_ASAN)
  // Frames abandoned on the stack leave their poisoned red zones behind.
  __asan_unpoison_memory_region(context.stack, kSceneStackBytes);
#endif
  getcontext(&context.own);
  context.own.uc_stack.ss_sp = context.stack;
  context.own.uc_stack.ss_size = kSceneStackBytes;
  context.own.uc_link = nullptr;
  makecontext(&context.own, reinterpret_cast<void (*)()>(&Begin), 1, static_cast<unsigned>(slot));
}

}  // namespace

bool PrepareSceneContexts(SceneBody body) {
  gContexts.body = body;
  gRunningSceneContext = -1;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  gContexts.mapBytes = kSceneStackBytes + page;
  for (int32_t i = 0; i < kMaxSceneContexts; ++i) {
    SceneContext& context = gContexts.slots[i];
    // A slot already mapped keeps its stack and saved context, so a call after a failure part way
    // fills in just the slots still empty.
    if (context.map != nullptr) continue;
    void* map = mmap(nullptr, gContexts.mapBytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) return false;
    context.map = static_cast<char*>(map);
    mprotect(context.map, page, PROT_NONE);
    // The stack grows down towards the guard page: with 4096-byte pages its bytes run from map +
    // 4096 up to map + mapBytes.
    context.stack = context.map + page;
    MakeBeginning(i);
  }
  return true;
}

// Resets the saved context without switching to it; the body starts from its top at the next
// entry. Call it from the script's side: on the slot's own stack, LeaveSceneContext would save
// over the new beginning.
void RestartSceneContext(int32_t slot) {
  if (slot < 0 || slot >= kMaxSceneContexts || gContexts.slots[slot].map == nullptr) return;
  MakeBeginning(slot);
}

void EnterSceneContext(int32_t slot) {
  SceneContext& context = gContexts.slots[slot];
  gRunningSceneContext = slot;
#if defined(CAMP_ASAN)
  void* scriptFake = nullptr;
  __sanitizer_start_switch_fiber(&scriptFake, context.stack, kSceneStackBytes);
  swapcontext(&context.back, &context.own);
  __sanitizer_finish_switch_fiber(scriptFake, nullptr, nullptr);
#else
  swapcontext(&context.back, &context.own);
#endif
  gRunningSceneContext = -1;
}

void LeaveSceneContext() {
  SceneContext& context = gContexts.slots[gRunningSceneContext];
#if defined(CAMP_ASAN)
  void* sceneFake = nullptr;
  __sanitizer_start_switch_fiber(&sceneFake, context.backBottom, context.backSize);
  swapcontext(&context.own, &context.back);
  // Execution resumes here at the next entry, perhaps from another stack, so the script's bounds
  // are read anew.
  __sanitizer_finish_switch_fiber(sceneFake, &context.backBottom, &context.backSize);
#else
  swapcontext(&context.own, &context.back);
#endif
}

void ReleaseSceneContexts() {
  for (SceneContext& context : gContexts.slots) {
    if (context.map == nullptr) continue;
#if defined(CAMP_ASAN)
    __asan_unpoison_memory_region(context.stack, kSceneStackBytes);
#endif
    munmap(context.map, gContexts.mapBytes);
    // A null map marks the slot as free, so a later PrepareSceneContexts maps it again.
    context = SceneContext{};
  }
  gRunningSceneContext = -1;
}
