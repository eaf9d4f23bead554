#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// A random (version 4) identifier. Its bytes come from the operating system's entropy
// (std::random_device), not from engine::Random: that source is seeded the same on every run, so it
// would hand every install the same user and session ids.
class Guid {
public:
    using Bytes = std::array<uint8_t, 16>;

    static Guid NewGuid();
    // Stamps the version and variant bits onto the given bytes, so tests can fix the outcome.
    static Guid FromRandomBytes(Bytes bytes);

    // The standard text form: 8-4-4-4-12 lower-case hexadecimal digits.
    std::string ToString() const;
    // The 32 lower-case hexadecimal digits without hyphens.
    std::string ToHex() const;

    const Bytes& bytes() const { return bytes_; }

private:
    explicit Guid(Bytes bytes) : bytes_(bytes) {}

    Bytes bytes_;
};

} // namespace engine
