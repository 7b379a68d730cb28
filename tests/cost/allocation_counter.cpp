#include "allocation_counter.h"

#include <cstdlib>
#include <new>

#include "sim/simulation.h"

namespace {

bool gCounting = false;
bool gPluginRunning = false;
uint64_t gAllocations = 0;

void OnCodeSwitch(bool pluginRunning) { gPluginRunning = pluginRunning; }

void Note() {
  if (gCounting && gPluginRunning) ++gAllocations;
}

}  // namespace

namespace cost {

void StartCountingPluginAllocations() {
  gAllocations = 0;
  gPluginRunning = false;
  gCounting = true;
  sim::Simulation::SetPluginCodeHook(&OnCodeSwitch);
}

void StopCountingPluginAllocations() {
  sim::Simulation::SetPluginCodeHook(nullptr);
  gCounting = false;
}

uint64_t PluginAllocations() { return gAllocations; }

}  // namespace cost

// The C allocator is replaced as well, for code that allocates without operator new. Under
// AddressSanitizer its own allocator must stay in place, so only operator new counts there.
#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);

void* malloc(size_t size) {
  Note();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  Note();
  return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
  Note();
  return __libc_realloc(block, size);
}
void free(void* block) { __libc_free(block); }
}
#endif

namespace {

void* Allocate(size_t size) {
#if defined(__SANITIZE_ADDRESS__)
  Note();
#endif
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) std::abort();  // the tests have no use for bad_alloc
  return block;
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }
void operator delete[](void* block, size_t) noexcept { std::free(block); }
