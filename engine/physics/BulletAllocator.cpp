#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace engine::BulletAllocator {

namespace {

// Room before each block for the header; also the alignment of every kept block, which is all Bullet
// asks of its own types.
constexpr std::size_t kHeader = 16;
// Kept sizes run in powers of two from 16 bytes to 64 KiB; a larger block (a big pair table, a mesh's
// tree) is taken and freed directly, and only grows while a world is built.
constexpr std::size_t kSmallestShift = 4;
constexpr std::size_t kClassCount = 13;
constexpr std::uint32_t kDirect = kClassCount;

struct Header {
    std::uint32_t sizeClass; // kDirect for a block of its own
    std::uint32_t offset;    // from the heap's pointer to the block
};
static_assert(sizeof(Header) <= kHeader);

struct FreeBlock {
    FreeBlock* next;
};

// Plain globals that need no destructor, so blocks Bullet frees while the program ends still find them.
constinit std::mutex guard;
constinit std::array<FreeBlock*, kClassCount> freeLists{};
constinit std::size_t heapBlocks = 0;
constinit bool installed = false;

std::uint32_t SizeClass(std::size_t size) {
    const std::size_t rounded = std::bit_ceil(std::max<std::size_t>(size, std::size_t{1} << kSmallestShift));
    const std::size_t shift = static_cast<std::size_t>(std::countr_zero(rounded)) - kSmallestShift;
    return shift < kClassCount ? static_cast<std::uint32_t>(shift) : kDirect;
}

std::size_t ClassSize(std::uint32_t sizeClass) {
    return std::size_t{1} << (sizeClass + kSmallestShift);
}

void* Place(void* heap, std::size_t offset, std::uint32_t sizeClass) {
    std::byte* block = static_cast<std::byte*>(heap) + offset;
    ::new (block - sizeof(Header)) Header{sizeClass, static_cast<std::uint32_t>(offset)};
    return block;
}

void* Take(std::size_t size, int alignment) {
    const std::size_t align =
        std::max<std::size_t>(kHeader, static_cast<std::size_t>(std::max(alignment, 1)));
    const std::uint32_t sizeClass = align == kHeader ? SizeClass(size) : kDirect;
    std::lock_guard lock(guard);
    if (sizeClass == kDirect) {
        // The header sits in the alignment's room before the block, so the block keeps its alignment.
        const std::size_t total = (align + size + align - 1) / align * align;
        void* heap = std::aligned_alloc(align, total);
        if (!heap) {
            return nullptr;
        }
        ++heapBlocks;
        return Place(heap, align, kDirect);
    }
    if (FreeBlock* kept = freeLists[sizeClass]) {
        freeLists[sizeClass] = kept->next;
        return kept;
    }
    void* heap = std::aligned_alloc(kHeader, kHeader + ClassSize(sizeClass));
    if (!heap) {
        return nullptr;
    }
    ++heapBlocks;
    return Place(heap, kHeader, sizeClass);
}

void Give(void* block) {
    if (!block) {
        return;
    }
    const Header header = *reinterpret_cast<const Header*>(static_cast<std::byte*>(block) - sizeof(Header));
    std::lock_guard lock(guard);
    if (header.sizeClass == kDirect) {
        std::free(static_cast<std::byte*>(block) - header.offset);
        return;
    }
    freeLists[header.sizeClass] = ::new (block) FreeBlock{freeLists[header.sizeClass]};
}

} // namespace

void Install() {
    std::lock_guard lock(guard);
    if (!installed) {
        btAlignedAllocSetCustomAligned(&Take, &Give);
        installed = true;
    }
}

std::size_t HeapBlocks() {
    std::lock_guard lock(guard);
    return heapBlocks;
}

} // namespace engine::BulletAllocator
