#include "engine/core/Delegate.h"

namespace engine::detail {

std::uint64_t nextDelegateToken() {
  // Atomic only because a delegate may be made off the main thread before it
  // is posted to it.
  static std::atomic<std::uint64_t> next { 1 };
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace engine::detail
