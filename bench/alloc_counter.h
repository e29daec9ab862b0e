#pragma once
// Counts heap allocations made by this process (the benchmark program replaces operator new).
// Benchmarks read the count around the code they measure and report it as a counter.

#include <cstdint>

// Non-zero while a benchmark measures: `break malloc if nimbora_bench_measuring` in gdb stops at
// exactly the allocations a benchmark counts.
extern "C" int nimbora_bench_measuring;

namespace bench {
uint64_t AllocationCount();

// The allocations made from its construction on. It marks that span for a debugger, and under
// `valgrind --tool=callgrind --collect-atstart=no` only the span is profiled.
class AllocationWindow {
 public:
  AllocationWindow();
  ~AllocationWindow();
  AllocationWindow(const AllocationWindow&) = delete;
  AllocationWindow& operator=(const AllocationWindow&) = delete;
  uint64_t made() const { return AllocationCount() - m_start; }

 private:
  uint64_t m_start;
};
}  // namespace bench
