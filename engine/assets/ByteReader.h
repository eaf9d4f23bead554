#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

// Little-endian reads over bytes that may be truncated or hostile. A read past the end fails and
// stays failed, so a caller checks `ok()` once after a group of reads; lengths and counts are
// compared with `remaining()` before anything is allocated for them.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    bool ReadU8(uint8_t& value);
    bool ReadU32(uint32_t& value);
    bool ReadI32(int32_t& value);
    bool ReadU64(uint64_t& value);
    // A view of the next length bytes, valid while the underlying bytes are.
    bool ReadBytes(size_t length, std::string_view& value);
    // A count of items that each take at least itemSize bytes: fails when fewer bytes remain.
    bool ReadCount(size_t itemSize, uint32_t& count);

    bool ok() const { return ok_; }
    size_t position() const { return position_; }
    size_t remaining() const { return bytes_.size() - position_; }

private:
    template <class T> bool ReadLittleEndian(T& value);

    std::string_view bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};

} // namespace engine
