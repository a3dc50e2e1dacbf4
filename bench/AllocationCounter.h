#pragma once
// Counts every heap allocation of the program that includes it. Include it in exactly one
// source file of a benchmark program: it replaces the global operator new and delete.
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<uint64_t> allocationCount{0};
inline std::atomic<uint64_t> allocatedBytes{0};

inline uint64_t Allocations() { return allocationCount.load(std::memory_order_relaxed); }
inline uint64_t AllocatedBytes() { return allocatedBytes.load(std::memory_order_relaxed); }
}  // namespace bench

// The replacements pair malloc with free on purpose; the compiler cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    bench::allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
