#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace engine {

// Sorts items by less and keeps equal items in the order they came, like std::stable_sort, but merges
// through the caller's scratch instead of a buffer asked from the heap on every call: once scratch
// has grown to the largest count sorted, a sort allocates nothing. Up to 16 items need no scratch.
template <typename T, typename Less>
void StableSort(std::vector<T>& items, std::vector<T>& scratch, Less less) {
    constexpr size_t kRun = 16;
    const size_t count = items.size();
    // Short runs by insertion: an item moves left only past strictly greater ones.
    for (size_t start = 0; start < count; start += kRun) {
        const size_t end = std::min(start + kRun, count);
        for (size_t i = start + 1; i < end; ++i) {
            T item = std::move(items[i]);
            size_t j = i;
            for (; j > start && less(item, items[j - 1]); --j) {
                items[j] = std::move(items[j - 1]);
            }
            items[j] = std::move(item);
        }
    }
    if (count <= kRun) {
        return;
    }
    if (scratch.size() < count) {
        scratch.resize(count);
    }
    // Pairs of runs merge back and forth between the two buffers; std::merge takes from the left run
    // first among equals, which keeps the sort stable.
    T* from = items.data();
    T* to = scratch.data();
    for (size_t width = kRun; width < count; width *= 2) {
        for (size_t low = 0; low < count; low += 2 * width) {
            const size_t middle = std::min(low + width, count);
            const size_t high = std::min(low + 2 * width, count);
            std::merge(std::make_move_iterator(from + low), std::make_move_iterator(from + middle),
                       std::make_move_iterator(from + middle), std::make_move_iterator(from + high), to + low,
                       less);
        }
        std::swap(from, to);
    }
    if (from != items.data()) {
        std::move(from, from + count, items.data());
    }
}

} // namespace engine
