#pragma once
// Counts heap allocations made through operator new in a benchmark
// executable, so "allocs" counters can show that a warm frame makes none.

#include <cstddef>

namespace bench {

std::size_t allocationCount();

}  // namespace bench
