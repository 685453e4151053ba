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

namespace {

void count(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_watching) bench::allocationWatched(size);
}

// Aligned storage that free() releases, without passing through the
// counted aligned_alloc below.
void* alignedBlock(std::size_t alignment, std::size_t size) {
  void* p = nullptr;
  if (alignment < sizeof(void*)) alignment = sizeof(void*);
  return ::posix_memalign(&p, alignment, size ? size : 1) == 0 ? p : nullptr;
}

}  // namespace

void* operator new(std::size_t size) {
  count(size);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

// Over-aligned objects (the battle's list blocks, aligned engine objects).
void* operator new(std::size_t size, std::align_val_t alignment) {
  count(size);
  if (void* p = alignedBlock(static_cast<std::size_t>(alignment), size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}

// The engine's slab pool takes its slabs from aligned_alloc: a warm frame
// that needs a new slab allocates as surely as one calling operator new.
extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  count(size);
  return alignedBlock(alignment, size);
}
