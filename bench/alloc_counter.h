#pragma once
// Counts heap allocations made by this process (the benchmark program replaces operator new).
// Benchmarks read the count around the code they measure and report it as a counter.

#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}  // namespace bench
