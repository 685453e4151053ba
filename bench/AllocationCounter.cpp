#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_allocations { 0 };
bool g_watching = false;

}  // namespace

namespace bench {

std::size_t allocationCount() {
  return g_allocations.load(std::memory_order_relaxed);
}

void watchAllocations(bool on) {
  g_watching = on;
}

__attribute__((noinline)) void allocationWatched(std::size_t size) {
  // Kept as a call of its own for a breakpoint to stop at.
  asm volatile("" : : "r"(size) : "memory");
}

}  // namespace bench

// The counting allocator pairs operator new with free() on purpose; GCC
// cannot see that the two replacements belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_watching) bench::allocationWatched(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
