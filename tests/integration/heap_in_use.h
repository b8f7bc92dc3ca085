#pragma once
// The bytes the process holds on its heap right now, wherever they were allocated (the module,
// Mesa, the test itself): glibc's count, or the sanitizer allocator's in sanitized builds.
#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QUELVO_SANITIZER_HEAP 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUELVO_SANITIZER_HEAP 1
#endif

#if defined(QUELVO_SANITIZER_HEAP)
// Every sanitizer runtime (gcc's and clang's) exports this; gcc ships no header declaring it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace quelvo::testhost {

inline std::size_t HeapBytesInUse() {
#if defined(QUELVO_SANITIZER_HEAP)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

}  // namespace quelvo::testhost
