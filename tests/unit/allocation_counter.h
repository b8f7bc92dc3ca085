#pragma once
// Counts every allocation the test program makes, for tests that a path allocates nothing.
// Include from exactly one source file of a test program: it replaces the global operator new.
#include <atomic>
#include <cstdlib>
#include <new>

namespace quelvo::testing_support {
inline std::atomic<long> allocationCount{0};
inline long AllocationCount() { return allocationCount.load(std::memory_order_relaxed); }
}  // namespace quelvo::testing_support

void* operator new(std::size_t size) {
  quelvo::testing_support::allocationCount.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
