/*
 * Reads integers and byte runs from a cursor that moves only on success; the first failure latches
 * and refuses later reads.
 */
#include "engine/assets/ByteReader.h"

namespace engine {

template <class T> bool ByteReader::ReadLittleEndian(T& value) {
    if (!ok_ || remaining() < sizeof(T)) {
        ok_ = false;
        return false;
    }
    T result = 0;
    for (size_t i = 0; i < sizeof(T); ++i) {
        // The low byte comes first: bytes 34 12 give 0x34 | 0x12 << 8 = 0x1234. Going through
        // uint8_t stops a byte of 0x80 or more from sign-extending over the higher bits.
        result |= static_cast<T>(static_cast<uint8_t>(bytes_[position_ + i])) << (8 * i);
    }
    position_ += sizeof(T);
    value = result;
    return true;
}

bool ByteReader::ReadU8(uint8_t& value) {
    return ReadLittleEndian(value);
}
bool ByteReader::ReadU32(uint32_t& value) {
    return ReadLittleEndian(value);
}
bool ByteReader::ReadU64(uint64_t& value) {
    return ReadLittleEndian(value);
}

bool ByteReader::ReadI32(int32_t& value) {
    uint32_t bits = 0;
    if (!ReadU32(bits)) {
        return false;
    }
    value = static_cast<int32_t>(bits);
    return true;
}

bool ByteReader::ReadBytes(size_t length, std::string_view& value) {
    if (!ok_ || remaining() < length) {
        ok_ = false;
        return false;
    }
    value = bytes_.substr(position_, length);
    position_ += length;
    return true;
}

bool ByteReader::ReadCount(size_t itemSize, uint32_t& count) {
    if (!ReadU32(count)) {
        return false;
    }
    // Dividing avoids the overflow that count * itemSize could hit. With 10 bytes left and items
    // of 4, 10 / 4 = 2, so a count of 3 fails.
    if (itemSize != 0 && count > remaining() / itemSize) {
        ok_ = false;
        return false;
    }
    return true;
}

} // namespace engine
