#pragma once

#include "engine/assets/ByteReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace StaticData {

// Reads the values of a static table file: little-endian int32 and float32, one-byte bools, strings
// with an unsigned LEB128 byte length (at most 5 bytes) and UTF-8 text in which invalid sequences read
// as U+FFFD, and lists as an int32 count followed by the items. The first failure stops the reader and
// is kept with the offset of the value that failed; every later read fails too. A count is compared
// with the bytes left before anything is allocated for it, so hostile counts cost no memory.
class TableReader {
public:
    explicit TableReader(std::string_view bytes) : _bytes(bytes) {}

    bool Read(int32_t& value);
    bool Read(float& value);
    bool Read(bool& value);
    bool Read(std::string& value);
    template <class Item> bool Read(std::vector<Item>& items) {
        int32_t count = 0;
        constexpr size_t itemSize = std::is_same_v<Item, std::string> ? 1 : 4;
        if (!ReadCount(itemSize, "list", count)) {
            return false;
        }
        items.resize(static_cast<size_t>(count));
        for (Item& item : items) {
            if (!Read(item)) {
                return false;
            }
        }
        return true;
    }

    // A row or item count: fails on a negative count and on one whose items, at itemSize bytes each,
    // could not fit in the bytes left.
    bool ReadCount(size_t itemSize, std::string_view what, int32_t& count);

    bool ok() const { return _failure.empty(); }
    size_t position() const { return _bytes.position(); }
    // Why and where the reader stopped; empty while it has not.
    const std::string& failure() const { return _failure; }
    size_t failureOffset() const { return _failureOffset; }

private:
    bool Fail(size_t offset, std::string what);
    bool ReadLength(uint32_t& length);

    engine::ByteReader _bytes;
    std::string _failure;
    size_t _failureOffset = 0;
};

} // namespace StaticData
