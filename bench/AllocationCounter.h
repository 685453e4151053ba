#pragma once
// Counts heap allocations in a benchmark executable (operator new, its
// aligned form, and aligned_alloc, where the engine's slab pool takes its
// slabs), so "allocs" counters can show that a warm frame makes none.

#include <cstddef>

namespace bench {

std::size_t allocationCount();

// While watching, every allocation also passes through allocationWatched,
// which does nothing: a debugger's breakpoint there (gdb: `break
// bench::allocationWatched`, then `bt`) shows where each allocation of a
// watched stretch (a warm frame) comes from.
void watchAllocations(bool on);
void allocationWatched(std::size_t size);

}  // namespace bench
