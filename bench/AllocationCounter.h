#pragma once
// Counts heap allocations made through operator new in a benchmark
// executable, so "allocs" counters can show that a warm frame makes none.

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
