/*
 * Builds a byte string by appending integers low byte first and raw bytes as they are.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Little-endian writes appended to a byte string; the counterpart of ByteReader.
class ByteWriter {
public:
    void WriteU8(uint8_t value) { WriteLittleEndian(value); }
    void WriteU32(uint32_t value) { WriteLittleEndian(value); }
    void WriteI32(int32_t value) { WriteLittleEndian(static_cast<uint32_t>(value)); }
    void WriteU64(uint64_t value) { WriteLittleEndian(value); }
    // No length is written, so a reader must learn it some other way.
    void WriteBytes(std::string_view bytes) { bytes_.append(bytes); }

    const std::string& bytes() const { return bytes_; }
    std::string Take() { return std::move(bytes_); }

private:
    template <class T> void WriteLittleEndian(T value) {
        // The type's size sets the width: a uint32_t of 0x01020304 always appends four bytes, 04
        // 03 02 01.
        for (size_t i = 0; i < sizeof(T); ++i) {
            bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    }

    std::string bytes_;
};

} // namespace engine
