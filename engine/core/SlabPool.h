#pragma once
// Where objects and components live: one run of fixed-size slots per size
// (rounded up to 16 bytes), cut from large slabs, so the data a frame walks
// (components in creation order, objects beside each other) sits densely in
// memory instead of among everything else the heap holds. Freed slots are
// reused by the next block of that size; slabs are kept for the run. Each
// thread has pools of its own, so no call takes a lock.
//
// Under AddressSanitizer every block goes to the ordinary heap instead, so
// a use after free is still caught.

#include <cstddef>

namespace engine::detail {

class SlabPool {
public:
  static void* allocate(std::size_t size);
  static void deallocate(void* block, std::size_t size) noexcept;
  // False under AddressSanitizer, where every block is the heap's.
  static bool pooled();
  // Bytes of the slots this thread handed out less those it took back (0
  // under AddressSanitizer), for the benchmarks' bytes per object. A block
  // given back on another thread counts there, so a thread that frees what
  // others made may stand below zero: compare readings of one thread.
  static std::ptrdiff_t bytesInUse();
  // Bytes of the slabs this thread took from the heap so far.
  static std::size_t bytesReserved();
};

// A standard allocator over the pool, for the short lists that pooled
// records carry (a fade's colour targets), so that they too reuse slots.
template <class T>
struct SlabAllocator {
  using value_type = T;
  SlabAllocator() = default;
  template <class U>
  SlabAllocator(const SlabAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(SlabPool::allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { SlabPool::deallocate(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const SlabAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine::detail

namespace engine {

// The pool for records a game keeps by shared pointer and walks every frame
// (a battle's units): std::allocate_shared<T>(PoolAllocator<T> {}, ...)
// puts each beside the others of its size, shared count included. Blocks
// of up to 2 KB are pooled.
template <class T>
using PoolAllocator = detail::SlabAllocator<T>;

}  // namespace engine
