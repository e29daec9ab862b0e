#pragma once
// Counts heap allocations made by this process (the benchmark program replaces operator new).
// Benchmarks read the count around the code they measure and report it as a counter.

#include <cstdint>

// Non-zero while a benchmark measures: `break malloc if nimbora_bench_measuring` in gdb stops at
// exactly the allocations a benchmark counts.
extern "C" int nimbora_bench_measuring;

namespace bench {
// Every thread's allocations, and the calling thread's own.
uint64_t AllocationCount();
uint64_t ThreadAllocationCount();

// The allocations made from its construction on: by the thread that made it (the frames'
// thread) and by the others (the save writer's). It marks that span for a debugger, and under
// `valgrind --tool=callgrind --collect-atstart=no` only the span is profiled.
class AllocationWindow {
 public:
  AllocationWindow();
  ~AllocationWindow();
  AllocationWindow(const AllocationWindow&) = delete;
  AllocationWindow& operator=(const AllocationWindow&) = delete;
  uint64_t made() const { return ThreadAllocationCount() - m_threadStart; }
  uint64_t madeByOtherThreads() const { return AllocationCount() - m_start - made(); }

 private:
  uint64_t m_start;
  uint64_t m_threadStart;
};
}  // namespace bench
