#pragma once

#include "framework/update/VersionFileData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Framework {

// The files of a content version, in the order they were listed or added: the server's update list
// and the hot update's records of downloaded files.
//
// Format, little-endian: int32 count, string resVersion, then count entries of uint32 hash, string
// version and float32 size; a string is its UTF-8 byte length as a 7-bit-encoded unsigned integer
// (lowest group first, the top bit set on every byte but the last) followed by the bytes.
class VersionFile {
public:
    // Nothing for bytes that end early or carry a negative or impossible count.
    static std::optional<VersionFile> Read(std::string_view bytes);
    std::string Write() const;

    void SetResVersion(std::string v) { resVersion = std::move(v); }
    // Adds the entry, or replaces the one of its hash in place.
    void Set(VersionFileData entry);
    const VersionFileData* Find(uint32_t hash) const;
    const std::vector<VersionFileData>& files() const { return files_; }
    int cnt() const { return static_cast<int>(files_.size()); }

    // The content version of the set.
    std::string resVersion;

private:
    // The entries in order.
    std::vector<VersionFileData> files_;
    // Where each hash's entry is in files_.
    std::unordered_map<uint32_t, size_t> index_;
};

} // namespace Framework
