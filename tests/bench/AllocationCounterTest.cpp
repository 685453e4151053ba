// The benchmarks' allocation counter: every road to the heap that a warm
// frame could take is counted, the slab pool's new slabs included.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/SlabPool.h"

namespace {

// Keeps the optimiser from dropping a pair of allocation and release.
void* volatile g_sink = nullptr;

TEST(AllocationCounterTest, PlainAlignedAndSlabAllocationsAreCounted) {
  std::size_t before = bench::allocationCount();
  g_sink = ::operator new(40);
  EXPECT_EQ(bench::allocationCount(), before + 1);
  ::operator delete(g_sink);

  before = bench::allocationCount();
  g_sink = ::operator new (40, std::align_val_t { 64 });
  EXPECT_EQ(bench::allocationCount(), before + 1) << "aligned operator new";
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(g_sink) % 64, 0u);
  ::operator delete (g_sink, std::align_val_t { 64 });

  before = bench::allocationCount();
  g_sink = std::aligned_alloc(64, 256);
  EXPECT_EQ(bench::allocationCount(), before + 1) << "aligned_alloc";
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(g_sink) % 64, 0u);
  std::free(g_sink);
}

TEST(AllocationCounterTest, ASlabTakenByThePoolIsCountedAndItsSlotsAreNot) {
  if (!engine::detail::SlabPool::pooled()) GTEST_SKIP() << "no slab pool in this build";
  // A size no other test of this binary pools: its first block needs a slab.
  constexpr std::size_t size = 1520;
  const std::size_t reserved = engine::detail::SlabPool::bytesReserved();
  std::size_t before = bench::allocationCount();
  void* first = engine::detail::SlabPool::allocate(size);
  EXPECT_GT(engine::detail::SlabPool::bytesReserved(), reserved);
  EXPECT_EQ(bench::allocationCount(), before + 1) << "the new slab";
  before = bench::allocationCount();
  void* second = engine::detail::SlabPool::allocate(size);
  EXPECT_EQ(bench::allocationCount(), before) << "a slot of that slab";
  engine::detail::SlabPool::deallocate(second, size);
  engine::detail::SlabPool::deallocate(first, size);
}

}  // namespace
