// Counts heap allocations, so that a benchmark can report them per frame. Replaces the global
// operator new: include it in exactly one file of a benchmark program.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<long> g_allocs{0};
inline long allocations() { return g_allocs.load(std::memory_order_relaxed); }
}  // namespace bench

void* operator new(std::size_t n) {
  bench::g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
