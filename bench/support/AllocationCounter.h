#pragma once
// Counts every heap allocation of the program, so a benchmark can show that a steady frame makes
// none. It replaces the global allocation functions: include it in exactly one source file of a
// benchmark program.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<std::uint64_t> allocationCount{0};

// Allocations made since the program started.
inline std::uint64_t AllocationCount() { return allocationCount.load(std::memory_order_relaxed); }

// Allocations made while it lives: construct before the measured part, read after it.
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    std::uint64_t Allocations() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

inline void* CountedAllocate(std::size_t size, std::size_t alignment) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) {
        size = 1;
    }
    void* memory = alignment > alignof(std::max_align_t)
                       ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                       : std::malloc(size);
    if (!memory) {
        throw std::bad_alloc();
    }
    return memory;
}

} // namespace bench

void* operator new(std::size_t size) { return bench::CountedAllocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return bench::CountedAllocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return bench::CountedAllocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return bench::CountedAllocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
