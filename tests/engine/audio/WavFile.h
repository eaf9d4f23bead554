/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples, copying each number
 * in the machine's own byte order, which is the format's order on a little-endian machine.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A 16-bit PCM WAV file of the given interleaved samples.
inline std::string WavFile(const std::vector<int16_t>& samples, int channels, int rate) {
    auto put32 = [](std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); };
    auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string file = "RIFF";
    // The size leaves out the eight bytes of tag and size before it: two samples make 4 data
    // bytes, so 40 is written for a 48-byte file.
    put32(file, 36 + dataBytes);
    file += "WAVEfmt ";
    put32(file, 16);
    put16(file, 1);
    put16(file, static_cast<uint16_t>(channels));
    put32(file, static_cast<uint32_t>(rate));
    put32(file, static_cast<uint32_t>(rate * channels * 2));
    put16(file, static_cast<uint16_t>(channels * 2));
    put16(file, 16);
    file += "data";
    put32(file, dataBytes);
    file.append(reinterpret_cast<const char*>(samples.data()), dataBytes);
    return file;
}
