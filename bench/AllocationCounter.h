#pragma once
// Counts every heap allocation of the program that includes it: the C allocator's (which
// Bullet, SQLite and the C++ library use) and, apart, operator new's. Include it in exactly
// one source file of a benchmark program: it replaces malloc and its kin, and operator new
// and delete, on top of the C library's own allocator (glibc's __libc_* entry points).
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<uint64_t> allocationCount{0};
inline std::atomic<uint64_t> allocatedBytes{0};
inline std::atomic<uint64_t> newCount{0};

// Every allocation of the C allocator, those made by operator new included.
inline uint64_t Allocations() { return allocationCount.load(std::memory_order_relaxed); }
inline uint64_t AllocatedBytes() { return allocatedBytes.load(std::memory_order_relaxed); }
// Allocations made by operator new alone.
inline uint64_t NewAllocations() { return newCount.load(std::memory_order_relaxed); }

inline void CountAllocation(std::size_t size) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(size, std::memory_order_relaxed);
}
}  // namespace bench

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
    bench::CountAllocation(size);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    bench::CountAllocation(count * size);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    bench::CountAllocation(size);
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) {
    bench::CountAllocation(size);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
void free(void* p) { __libc_free(p); }
}

// The replacements pair malloc with free on purpose; the compiler cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    bench::newCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
