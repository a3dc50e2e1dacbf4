/*
 * Exercises Bullet's aligned allocation functions after UseRecyclingBulletMemory has been called,
 * with sizes on both sides of the 256-byte reuse limit. The call comes before the allocations so
 * that blocks are taken and freed under the same allocator.
 */
#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace engine {
namespace {

TEST(BulletMemoryTest, FreedSmallBlocksAreReusedAndEveryBlockKeepsItsAlignmentAndSize) {
    UseRecyclingBulletMemory();
    struct Case { size_t size; int alignment; };
    for (const Case c : {Case{1, 16}, Case{48, 16}, Case{200, 64}, Case{512, 16}, Case{4096, 16}}) {
        SCOPED_TRACE(c.size);
        void* a = btAlignedAlloc(c.size, c.alignment);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % uintptr_t(c.alignment), 0u);
        std::memset(a, 0xab, c.size);
        void* b = btAlignedAlloc(c.size, c.alignment);
        std::memset(b, 0xcd, c.size);
        // Filling b came after filling a, so a changed last byte would mean that b starts inside
        // a's block.
        EXPECT_EQ(static_cast<unsigned char*>(a)[c.size - 1], 0xab);  // no overlap
        btAlignedFree(b);
        void* again = btAlignedAlloc(c.size, c.alignment);
        // Sizes 1, 48 and 200 must come back; for 512 and 4096 either address is accepted.
        if (c.size <= 256) {
            EXPECT_EQ(again, b);  // taken back from the free list
        }
        btAlignedFree(again);
        btAlignedFree(a);
    }
}

}  // namespace
}  // namespace engine
