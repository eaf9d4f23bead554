#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class ByteReader;
class ByteWriter;
} // namespace engine

namespace Framework {

// One record of the bundle index: where a bundle starts in its file and which bundles it needs.
class ResourceItem {
public:
    ResourceItem() = default;
    ResourceItem(engine::ByteReader* reader, bool fromDownload);

    // Reads the fields in file order: uint32 hash, uint64 offset, int32 count, count uint32 hashes.
    // Nothing without a reader; false when the bytes end early or the count is negative or larger
    // than the bytes left, in which case the record is incomplete and must not be used.
    bool Read(engine::ByteReader* reader);
    void Write(engine::ByteWriter& writer) const;

    // The bundle's path hash, the key of the index.
    uint32_t assetHash = 0;
    // Where the bundle starts in its file.
    uint64_t offset = 0;
    // The hashes of the bundles this one directly needs, in file order.
    std::vector<uint32_t> dependencis;
    // The loader's copy of dependencis, made on first use.
    std::optional<std::vector<uint32_t>> directlyDependencies;
    // The bundle is the downloaded copy in "Res".
    bool fromDownload = false;
};

} // namespace Framework
