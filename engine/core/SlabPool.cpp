#include "engine/core/SlabPool.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_SLAB_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_SLAB_POOL_OFF 1
#endif
#endif

namespace engine::detail {
namespace {

constexpr std::size_t kGrain = 16;
// Blocks above this are rounded up to whole cache lines, so each starts on
// one and its first line holds what the frame reads.
constexpr std::size_t kLineRounded = 128;
constexpr std::size_t kLine = 64;
// Blocks above this go to the ordinary heap.
constexpr std::size_t kLargest = 1024;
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
  std::mutex mutex;
  std::array<SizeClass, kLargest / kGrain + 1> classes {};
  std::size_t inUse { 0 };
  std::size_t reserved { 0 };
};

Pools& pools() {
  // Never destroyed: blocks may be freed by statics torn down after it.
  static Pools* p = new Pools();
  return *p;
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
#ifdef ENGINE_SLAB_POOL_OFF
  return ::operator new(size);
#else
  if (size > kLargest) return ::operator new(size);
  const std::size_t rounded = slotSize(size);
  Pools& p = pools();
  std::lock_guard lock(p.mutex);
  SizeClass& c = p.classes[rounded / kGrain];
  if (FreeSlot* slot = c.free) {
    c.free = slot->next;
    p.inUse += rounded;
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
  p.inUse += rounded;
  return block;
#endif
}

void SlabPool::deallocate(void* block, std::size_t size) noexcept {
#ifdef ENGINE_SLAB_POOL_OFF
  ::operator delete(block, size);
#else
  if (!block) return;
  if (size > kLargest) {
    ::operator delete(block, size);
    return;
  }
  const std::size_t rounded = slotSize(size);
  Pools& p = pools();
  std::lock_guard lock(p.mutex);
  SizeClass& c = p.classes[rounded / kGrain];
  auto* slot = static_cast<FreeSlot*>(block);
  slot->next = c.free;
  c.free = slot;
  p.inUse -= rounded;
#endif
}

std::size_t SlabPool::bytesInUse() {
#ifdef ENGINE_SLAB_POOL_OFF
  return 0;
#else
  Pools& p = pools();
  std::lock_guard lock(p.mutex);
  return p.inUse;
#endif
}

std::size_t SlabPool::bytesReserved() {
#ifdef ENGINE_SLAB_POOL_OFF
  return 0;
#else
  Pools& p = pools();
  std::lock_guard lock(p.mutex);
  return p.reserved;
#endif
}

}  // namespace engine::detail
