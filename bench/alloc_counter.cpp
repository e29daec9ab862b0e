#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

// The counter sits on malloc itself, so allocations inside shared libraries (Box2D's block
// allocator grows with malloc) count as well as those through operator new.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void __libc_free(void* p);
}

namespace {
std::atomic<uint64_t> g_allocations{0};
// Plain data in the program's own static block: reading it allocates nothing, even inside malloc.
thread_local uint64_t t_allocations = 0;

void Count() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++t_allocations;
}
}  // namespace

extern "C" {
int nimbora_bench_measuring = 0;
}

namespace bench {
uint64_t AllocationCount() {
  return g_allocations.load(std::memory_order_relaxed);
}

uint64_t ThreadAllocationCount() {
  return t_allocations;
}

AllocationWindow::AllocationWindow() : m_start(AllocationCount()), m_threadStart(ThreadAllocationCount()) {
  nimbora_bench_measuring = 1;
  CALLGRIND_TOGGLE_COLLECT;
}

AllocationWindow::~AllocationWindow() {
  CALLGRIND_TOGGLE_COLLECT;
  nimbora_bench_measuring = 0;
}
}  // namespace bench

extern "C" {
void* malloc(size_t size) {
  Count();
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size) {
  Count();
  return __libc_realloc(p, size);
}
void free(void* p) {
  __libc_free(p);
}
}

void* operator new(std::size_t size) {
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
