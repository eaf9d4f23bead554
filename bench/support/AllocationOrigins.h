#pragma once
// Sorts a program's heap allocations by where they come from: the game's own, made by the program's
// code and the libraries it is built on (the C and C++ runtimes, Bullet, SDL, ...), and the GL
// driver's and the window system's, made where any frame of the call stack lies in Mesa, the GL
// dispatch, X or code of no library (the driver's compiled shaders), on any thread. Each allocation's
// stack is walked, so it is slow: keep it to the frames being measured. Like the counter it builds on,
// it goes in exactly one source file of a benchmark program.

#include "bench/support/AllocationCounter.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <execinfo.h>
#include <link.h>

namespace bench {

class AllocationOrigins {
public:
    // Sorting starts: the game's code is the code loaded now, but for the driver's.
    AllocationOrigins() {
        ranges_ = 0;
        dl_iterate_phdr(AddRanges, nullptr);
        // The stack walk's first use loads the unwinder, which allocates: it goes before sorting does.
        walking_ = true;
        void* frames[1];
        backtrace(frames, 1);
        walking_ = false;
        start_ = {own_.load(), foreign_.load()};
        allocationHook.store(&Sort, std::memory_order_release);
    }
    ~AllocationOrigins() { allocationHook.store(nullptr, std::memory_order_release); }
    AllocationOrigins(const AllocationOrigins&) = delete;
    AllocationOrigins& operator=(const AllocationOrigins&) = delete;

    // Allocations sorted since construction.
    std::uint64_t own() const { return own_.load(std::memory_order_relaxed) - start_.own; }
    std::uint64_t foreign() const { return foreign_.load(std::memory_order_relaxed) - start_.foreign; }

private:
    struct Range {
        std::uintptr_t begin;
        std::uintptr_t end;
    };
    struct Counts {
        std::uint64_t own;
        std::uint64_t foreign;
    };
    static constexpr int kMaxRanges = 512;
    static constexpr int kMaxFrames = 64;

    // The GL driver and the window system, loaded by the time sorting starts.
    static bool IsDriver(const char* name) {
        for (const char* driver : {"libGL", "libOpenGL", "libEGL", "libgallium", "libLLVM", "_dri.so", "libglapi",
                                   "libdrm", "libgbm", "libX", "libxcb", "libxshmfence", "libwayland",
                                   "libxkbcommon", "libdecor", "libvulkan", "libelf", "libsensors"}) {
            if (std::strstr(name, driver)) {
                return true;
            }
        }
        return false;
    }
    static int AddRanges(dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && IsDriver(info->dlpi_name)) {
            return 0;
        }
        for (int i = 0; i < info->dlpi_phnum; ++i) {
            const ElfW(Phdr)& segment = info->dlpi_phdr[i];
            if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X) && ranges_ < kMaxRanges) {
                const std::uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
                ownCode_[ranges_++] = {begin, begin + segment.p_memsz};
            }
        }
        return 0;
    }
    static bool InOwnCode(const void* address) {
        const auto at = reinterpret_cast<std::uintptr_t>(address);
        for (int i = 0; i < ranges_; ++i) {
            if (at >= ownCode_[i].begin && at < ownCode_[i].end) {
                return true;
            }
        }
        return false;
    }
    static void Sort() {
        // An allocation made by the walk itself is no one's.
        if (walking_) {
            return;
        }
        walking_ = true;
        void* frames[kMaxFrames];
        const int count = backtrace(frames, kMaxFrames);
        bool foreign = false;
        for (int i = 0; i < count && !foreign; ++i) {
            foreign = !InOwnCode(frames[i]);
        }
        (foreign ? foreign_ : own_).fetch_add(1, std::memory_order_relaxed);
        walking_ = false;
    }

    static inline std::array<Range, kMaxRanges> ownCode_{};
    static inline int ranges_ = 0;
    static inline std::atomic<std::uint64_t> own_{0};
    static inline std::atomic<std::uint64_t> foreign_{0};
    static inline thread_local bool walking_ = false;
    Counts start_{};
};

} // namespace bench
