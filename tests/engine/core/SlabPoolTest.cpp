#include "engine/core/SlabPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

using engine::detail::SlabPool;

// Fills a block with a pattern only its owner writes.
void stamp(void* block, std::size_t size, std::uint8_t mark) {
  std::memset(block, mark, size);
}

bool stamped(const void* block, std::size_t size, std::uint8_t mark) {
  const auto* b = static_cast<const std::uint8_t*>(block);
  for (std::size_t i = 0; i < size; ++i)
    if (b[i] != mark) return false;
  return true;
}

TEST(SlabPoolTest, ThreadsTakingAndGivingBackAtOnceNeverShareASlot) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  constexpr std::size_t kSize = 48;
  std::vector<int> damaged(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t, &damaged] {
      const auto mark = static_cast<std::uint8_t>(0x11 * (t + 1));
      std::vector<void*> held;
      for (int r = 0; r < kRounds; ++r) {
        void* b = SlabPool::allocate(kSize);
        stamp(b, kSize, mark);
        held.push_back(b);
        // Give back every third block at once, keeping the rest a while.
        if (r % 3 == 0) {
          if (!stamped(held.front(), kSize, mark)) ++damaged[t];
          SlabPool::deallocate(held.front(), kSize);
          held.erase(held.begin());
        }
      }
      for (void* b : held) {
        if (!stamped(b, kSize, mark)) ++damaged[t];
        SlabPool::deallocate(b, kSize);
      }
    });
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(damaged[t], 0) << "thread " << t;
}

TEST(SlabPoolTest, ABlockGivenBackOnAnotherThreadIsUsableThere) {
  constexpr std::size_t kSize = 96;
  std::vector<void*> made;
  std::thread worker([&made] {
    for (int i = 0; i < 8; ++i) made.push_back(SlabPool::allocate(kSize));
  });
  worker.join();
  // Taking them back counts on this thread: its reading falls below the one
  // before, and readings of one thread still compare.
  const std::ptrdiff_t before = SlabPool::bytesInUse();
  for (void* b : made) SlabPool::deallocate(b, kSize);
  if (SlabPool::pooled()) {
    EXPECT_EQ(SlabPool::bytesInUse(), before - static_cast<std::ptrdiff_t>(8 * kSize));
  }
  // The main thread now hands those slots out again, and they hold what is
  // written into them.
  std::vector<void*> again;
  for (int i = 0; i < 8; ++i) {
    void* b = SlabPool::allocate(kSize);
    stamp(b, kSize, static_cast<std::uint8_t>(i + 1));
    again.push_back(b);
  }
  if (SlabPool::pooled()) {
    for (void* b : again)
      EXPECT_NE(std::find(made.begin(), made.end(), b), made.end()) << "a slot the worker made";
    EXPECT_EQ(SlabPool::bytesInUse(), before);
  }
  for (int i = 0; i < 8; ++i) {
    EXPECT_TRUE(stamped(again[i], kSize, static_cast<std::uint8_t>(i + 1))) << i;
    SlabPool::deallocate(again[i], kSize);
  }
  if (SlabPool::pooled()) {
    EXPECT_LT(SlabPool::bytesInUse(), before) << "below, never wrapped";
  }
}

}  // namespace
