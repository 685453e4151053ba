#include "engine/core/SlabPool.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_SLAB_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_SLAB_POOL_OFF 1
#endif
#endif
#ifndef ENGINE_SLAB_POOL_OFF
#define ENGINE_SLAB_POOL_OFF 0
#endif

namespace engine::detail {
namespace {

// Under AddressSanitizer every block goes to the ordinary heap.
constexpr bool kPooled = !ENGINE_SLAB_POOL_OFF;

constexpr std::size_t kGrain = 16;
// Blocks above this are rounded up to whole cache lines, so each starts on
// one and its first line holds what the frame reads.
constexpr std::size_t kLineRounded = 128;
constexpr std::size_t kLine = 64;
// Blocks above this go to the ordinary heap.
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kFirstSlab = 64 * 1024;
constexpr std::size_t kLargestSlab = 2 * 1024 * 1024;

struct FreeSlot {
  FreeSlot* next;
};

struct SizeClass {
  FreeSlot* free { nullptr };
  char* cursor { nullptr };
  char* end { nullptr };
  std::size_t nextSlab { kFirstSlab };
};

struct Pools {
  std::array<SizeClass, kLargest / kGrain + 1> classes {};
  // Signed: blocks this thread gives back may be another thread's.
  std::ptrdiff_t inUse { 0 };
  std::size_t reserved { 0 };
};

// Each thread cuts slots from slabs of its own, so taking and giving back a
// slot needs no lock (a frame takes and gives back thousands). A slot given
// back on another thread joins that thread's free list; slabs are never
// returned, so a slot stays usable wherever it lands. The pools need no
// construction at run time and have nothing to destroy, so blocks freed by
// statics torn down at exit still find them.
Pools& pools() {
  static constinit thread_local Pools p {};
  return p;
}

std::size_t slotSize(std::size_t size) {
  const std::size_t step = size > kLineRounded ? kLine : kGrain;
  return (size + step - 1) / step * step;
}

char* newSlab(std::size_t bytes) {
  void* slab = std::aligned_alloc(kLine, bytes);
  if (!slab) throw std::bad_alloc();
  return static_cast<char*>(slab);
}

}  // namespace

void* SlabPool::allocate(std::size_t size) {
  if (!kPooled || size > kLargest) return ::operator new(size);
  const std::size_t rounded = slotSize(size);
  Pools& p = pools();
  SizeClass& c = p.classes[rounded / kGrain];
  if (FreeSlot* slot = c.free) {
    c.free = slot->next;
    // Freed slots lie wherever their blocks were: the next one's link is
    // asked for now, so the next block of this size does not wait for it.
    if (c.free) __builtin_prefetch(c.free, 1);
    p.inUse += static_cast<std::ptrdiff_t>(rounded);
    return slot;
  }
  if (c.cursor + rounded > c.end) {
    c.cursor = newSlab(c.nextSlab);
    p.reserved += c.nextSlab;
    c.end = c.cursor + c.nextSlab;
    if (c.nextSlab < kLargestSlab) c.nextSlab *= 2;
  }
  void* block = c.cursor;
  c.cursor += rounded;
  p.inUse += static_cast<std::ptrdiff_t>(rounded);
  return block;
}

void SlabPool::deallocate(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!kPooled || size > kLargest) {
    ::operator delete(block);
    return;
  }
  const std::size_t rounded = slotSize(size);
  Pools& p = pools();
  SizeClass& c = p.classes[rounded / kGrain];
  auto* slot = static_cast<FreeSlot*>(block);
  slot->next = c.free;
  c.free = slot;
  p.inUse -= static_cast<std::ptrdiff_t>(rounded);
}

bool SlabPool::pooled() {
  return kPooled;
}

std::ptrdiff_t SlabPool::bytesInUse() {
  Pools& p = pools();
  return p.inUse;
}

std::size_t SlabPool::bytesReserved() {
  Pools& p = pools();
  return p.reserved;
}

}  // namespace engine::detail
