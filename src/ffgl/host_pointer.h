#pragma once

#include <cstdint>

namespace quelvo {

// No process maps the first 64 KiB of its address space: a "pointer" there is a host passing a
// number where a pointer belongs.
inline constexpr std::uintptr_t kLowestMappedAddress = 0x10000;

// A pointer a host passed, or null when it cannot point at anything.
template <typename T>
T* HostPointer(T* p) {
  return reinterpret_cast<std::uintptr_t>(p) < kLowestMappedAddress ? nullptr : p;
}

// A pointer passed in the input value of a call.
template <typename T>
T* HostPointerAs(void* p) {
  return static_cast<T*>(HostPointer(p));
}

}  // namespace quelvo
