/*
 * Keeps freed small blocks in one linked list per 16-byte size class and hands them out again
 * before asking malloc. A header in front of each block records its class, so Free can find the
 * list without being told the size. One mutex guards the lists, and listed blocks are not given
 * back to the heap.
 */
#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <mutex>

namespace engine {
namespace {

constexpr size_t kHeader = 16;  // keeps the block as aligned as malloc's, and holds its size class
constexpr size_t kGranule = 16;
constexpr size_t kClasses = 32;  // blocks up to 512 bytes are kept; larger ones go back to the heap

struct FreeBlock {
    FreeBlock* next;
};

std::mutex lock;
std::array<FreeBlock*, kClasses> freeLists{};

void* Allocate(size_t size) {
    // Rounds up: 40 bytes fall in class 3 and get 48. Class 31, up to 496 bytes, is the last one
    // recycled.
    const size_t sizeClass = (size + kGranule - 1) / kGranule;
    if (sizeClass < kClasses) {
        std::lock_guard<std::mutex> guard(lock);
        if (FreeBlock* block = freeLists[sizeClass]) {
            freeLists[sizeClass] = block->next;
            // The header still holds the class from the first allocation, so it needs no rewrite.
            return block;
        }
    }
    const size_t bytes = sizeClass < kClasses ? sizeClass * kGranule : size;
    auto* raw = static_cast<unsigned char*>(std::malloc(kHeader + (bytes ? bytes : 1)));
    if (!raw) return nullptr;
    *reinterpret_cast<size_t*>(raw) = sizeClass;
    return raw + kHeader;
}

void Free(void* p) {
    if (!p) return;
    unsigned char* raw = static_cast<unsigned char*>(p) - kHeader;
    const size_t sizeClass = *reinterpret_cast<size_t*>(raw);
    if (sizeClass >= kClasses) return std::free(raw);
    std::lock_guard<std::mutex> guard(lock);
    // The link is stored in the freed block's own payload, past the header.
    auto* block = static_cast<FreeBlock*>(p);
    block->next = freeLists[sizeClass];
    freeLists[sizeClass] = block;
}

}  // namespace

void UseRecyclingBulletMemory() {
    static std::once_flag once;
    std::call_once(once, [] { btAlignedAllocSetCustom(Allocate, Free); });
}

}  // namespace engine
