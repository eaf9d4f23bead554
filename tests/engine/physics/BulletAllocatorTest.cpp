/*
 * Checks Bullet's allocation functions after the engine's allocator is installed: alignment,
 * separate room for each block, and reuse of freed blocks. One table of sizes and alignments feeds
 * both tests through a helper that takes a block for every entry. The tests install the allocator
 * before they take blocks, so that a block goes back to the allocator it came from.
 */
#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

struct Request {
    std::size_t size;
    int alignment;
};

// Sizes on and around the kept sizes' edges, a block too large to keep, and an alignment wider than
// the kept blocks'.
const std::vector<Request> kRequests = {
    {1, 16},    {16, 16},    {17, 16},    {48, 4},      {64, 16}, {1000, 16},
    {4096, 16}, {65536, 16}, {65537, 16}, {300000, 16}, {40, 64}, {100000, 128},
};

// Returns the blocks in the order of the table, so block i belongs to request i. All are held at
// once, and the caller must free them.
std::vector<void*> TakeAll() {
    std::vector<void*> blocks;
    for (const Request& request : kRequests) {
        void* block = btAlignedAlloc(request.size, request.alignment);
        EXPECT_NE(block, nullptr) << request.size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % static_cast<std::uintptr_t>(request.alignment),
                  0u)
            << request.size << " bytes at " << request.alignment;
        blocks.push_back(block);
    }
    return blocks;
}

TEST(BulletAllocatorTest, BlocksAreAlignedAndKeepTheirBytesApart) {
    BulletAllocator::Install();
    std::vector<void*> blocks = TakeAll();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        // Fills the blocks with the marks 1 to 12, which fit in a byte. If two blocks overlapped,
        // a later fill could change the first or last byte of an earlier one.
        std::memset(blocks[i], static_cast<int>(i + 1), kRequests[i].size);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
        EXPECT_EQ(bytes[0], i + 1) << kRequests[i].size;
        EXPECT_EQ(bytes[kRequests[i].size - 1], i + 1) << kRequests[i].size;
    }
    for (void* block : blocks) {
        btAlignedFree(block);
    }
    btAlignedFree(nullptr);
}

TEST(BulletAllocatorTest, FreedSmallBlocksServeTheNextRequestsWithoutTheHeap) {
    BulletAllocator::Install();
    // A first round fills the store of kept blocks, so the rounds counted below can draw on it.
    for (void* block : TakeAll()) {
        btAlignedFree(block);
    }
    // Only the blocks too large or too widely aligned to keep go back to the heap.
    std::size_t direct = 0;
    for (const Request& request : kRequests) {
        // Four requests qualify: 65537, 300000 and 100000 bytes, and the 40 bytes aligned to 64.
        // Exactly 65536 bytes is still kept.
        direct += request.size > 65536 || request.alignment > 16 ? 1 : 0;
    }
    const std::size_t before = BulletAllocator::HeapBlocks();
    for (int round = 0; round < 3; ++round) {
        for (void* block : TakeAll()) {
            btAlignedFree(block);
        }
    }
    // The counter isn't lowered by frees, so three rounds of four direct blocks add 12.
    EXPECT_EQ(BulletAllocator::HeapBlocks() - before, 3 * direct);
}

} // namespace
