#pragma once
// Counts every heap allocation of the program, so a benchmark can show that a steady frame makes
// none. It counts at the C allocator (malloc, calloc, realloc and the aligned forms), which every
// allocation goes through: the global new of the game's code, the standard library's, and Bullet's
// own aligned allocator alike. It replaces those functions for the whole process: include it in
// exactly one source file of a benchmark program.

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<std::uint64_t> allocationCount{0};

// Allocations made since the program started.
inline std::uint64_t AllocationCount() {
    return allocationCount.load(std::memory_order_relaxed);
}

// Allocations made while it lives: construct before the measured part, read after it.
class AllocationScope {
public:
    AllocationScope() : start_(AllocationCount()) {}
    std::uint64_t Allocations() const { return AllocationCount() - start_; }

private:
    std::uint64_t start_;
};

// Called at every allocation while set, on the allocating thread (bench/support/AllocationOrigins.h).
inline std::atomic<void (*)()> allocationHook{nullptr};

inline void CountAllocation() {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void (*hook)() = allocationHook.load(std::memory_order_acquire)) {
        hook();
    }
}

} // namespace bench

// glibc's own allocator under its internal names: the replacements below count, then hand over.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);

void* malloc(std::size_t size) noexcept {
    bench::CountAllocation();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    bench::CountAllocation();
    return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) noexcept {
    bench::CountAllocation();
    return __libc_realloc(memory, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    bench::CountAllocation();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    bench::CountAllocation();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** memory, std::size_t alignment, std::size_t size) noexcept {
    bench::CountAllocation();
    void* taken = __libc_memalign(alignment, size);
    if (!taken) {
        return ENOMEM;
    }
    *memory = taken;
    return 0;
}
void free(void* memory) noexcept {
    __libc_free(memory);
}
}
