/*
 * Replaces the global allocation functions so that each scalar or array new adds one to a counter
 * read through bench::allocations; every delete form goes straight to free.
 */
#include "alloc_count.hpp"

#include <cstdlib>
#include <new>

namespace {
std::uint64_t g_allocations = 0;  // the benchmark is single-threaded
}

namespace bench {
std::uint64_t allocations() {
  return g_allocations;
}
}  // namespace bench

void* operator new(std::size_t size) {
  ++g_allocations;
  // A zero-byte request asks malloc for one byte, so it cannot come back null and throw.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
  return ::operator new(size);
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
