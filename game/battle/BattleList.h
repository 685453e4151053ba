#pragma once
// The lists of a battle's small records (buffs, conditions, traits, shots,
// barriers): standard lists whose nodes come from a free list per node
// type, so a warm battle makes and drops records without touching the
// heap. Freed nodes stay on their free list for the process. Under
// AddressSanitizer every node goes to the ordinary heap instead, so a use
// after free is still caught. Main thread only.

#include <cstddef>
#include <list>
#include <memory>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define BATTLE_FREE_LISTS_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BATTLE_FREE_LISTS_OFF 1
#endif
#endif
#ifndef BATTLE_FREE_LISTS_OFF
#define BATTLE_FREE_LISTS_OFF 0
#endif

namespace battle_detail {

// One free list per block type: a stack of freed blocks threaded through
// their own storage.
template <class T>
class FreeBlocks {
public:
  static T* take() {
    Head& h = head();
    if (BATTLE_FREE_LISTS_OFF || !h.first) {
      return static_cast<T*>(::operator new (sizeof(Block), std::align_val_t { alignof(Block) }));
    }
    Block* b = h.first;
    h.first = b->next;
    return reinterpret_cast<T*>(b);
  }
  static void give(T* p) noexcept {
    if (BATTLE_FREE_LISTS_OFF) {
      ::operator delete (p, std::align_val_t { alignof(Block) });
      return;
    }
    Head& h = head();
    Block* b = reinterpret_cast<Block*>(p);
    b->next = h.first;
    h.first = b;
  }

private:
  union Block {
    Block* next;
    alignas(T) unsigned char storage[sizeof(T)];
  };
  struct Head {
    Block* first { nullptr };
  };
  static Head& head() {
    static Head h;
    return h;
  }
};

}  // namespace battle_detail

template <class T>
class FreeListAllocator {
public:
  using value_type = T;

  FreeListAllocator() = default;
  template <class U>
  FreeListAllocator(const FreeListAllocator<U>&) noexcept {}

  T* allocate(std::size_t n) {
    if (n == 1) return battle_detail::FreeBlocks<T>::take();
    return std::allocator<T> {}.allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n == 1)
      battle_detail::FreeBlocks<T>::give(p);
    else
      std::allocator<T> {}.deallocate(p, n);
  }

  template <class U>
  bool operator==(const FreeListAllocator<U>&) const noexcept {
    return true;
  }
};

template <class T>
using BattleList = std::list<T, FreeListAllocator<T>>;

// For a record allocated on its own (a barrier): operator new and delete
// through the record type's free list.
#define BATTLE_FREE_LIST_NEW(Type)                                                                \
  static void* operator new(std::size_t size) {                                                   \
    return size == sizeof(Type) ? battle_detail::FreeBlocks<Type>::take() : ::operator new(size); \
  }                                                                                               \
  static void operator delete(void* p, std::size_t size) noexcept {                               \
    if (size == sizeof(Type))                                                                     \
      battle_detail::FreeBlocks<Type>::give(static_cast<Type*>(p));                               \
    else                                                                                          \
      ::operator delete(p);                                                                       \
  }
