#pragma once
// Counts every allocation of the benchmark program (include from exactly one source of a program).
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long> gAllocations{0};

// Out of line: inlined into one another's callers, GCC takes the malloc and free for a mismatched pair.
[[gnu::noinline]] void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
