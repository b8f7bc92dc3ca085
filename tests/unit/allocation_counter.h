#pragma once
// Counts every allocation the test program makes, for tests that a path allocates nothing.
// Include from exactly one source file of a test program: it replaces the global operator new
// and delete (plain, array and nothrow forms, so that every pair allocates and frees alike).
#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QUELVO_SANITIZER_OWNS_NEW 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define QUELVO_SANITIZER_OWNS_NEW 1
#endif

namespace quelvo::testing_support {
inline std::atomic<long> allocationCount{0};
inline long AllocationCount() { return allocationCount.load(std::memory_order_relaxed); }
inline void* CountedAllocation(std::size_t size) noexcept {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
}  // namespace quelvo::testing_support

#if defined(QUELVO_SANITIZER_OWNS_NEW)
// ThreadSanitizer's runtime brings an operator new that no program may replace: the count listens
// to the runtime's allocation hook instead, which hears malloc as well.
#include <sanitizer/allocator_interface.h>

namespace quelvo::testing_support {
inline void CountAllocation(const volatile void*, std::size_t) {
  allocationCount.fetch_add(1, std::memory_order_relaxed);
}
inline void IgnoreRelease(const volatile void*) {}
inline const int allocationHookInstalled = __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreRelease);
}  // namespace quelvo::testing_support
#else
void* operator new(std::size_t size) {
  if (void* p = quelvo::testing_support::CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = quelvo::testing_support::CountedAllocation(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return quelvo::testing_support::CountedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return quelvo::testing_support::CountedAllocation(size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#endif
