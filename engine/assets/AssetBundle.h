#pragma once

#include "engine/assets/BundleAsset.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetBundleCreateRequest;

// Our bundle container: a header and a list of (name, type, bytes) assets, little-endian:
//   "VVBN", uint32 format version, uint64 size of the whole bundle (header included), uint32 count,
//   then per asset: uint32 name length, name, uint32 type length, type, uint32 byte length, bytes.
// The size in the header lets a bundle sit anywhere inside a combined file. Readers never trust it:
// every count and length is checked against the bytes that remain.
class AssetBundle {
public:
    static constexpr std::string_view kMagic = "VVBN";
    static constexpr uint32_t kFormatVersion = 1;
    static constexpr size_t kHeaderSize = 4 + 4 + 8;

    // The encoded bundle; the builder writes it, the game reads it.
    static std::string Encode(std::span<const BundleAsset> assets);
    // A bundle from its encoded bytes, or null with the reason in `error`. A bundle without assets is
    // refused: the builder never writes one.
    static std::unique_ptr<AssetBundle> Decode(std::string bytes, std::string& error);
    // Opens the bundle that starts at offset in a file (the combined file or a single bundle file).
    // Null, with the error line naming the file and offset in `error`, when it is missing or
    // unreadable. Logs nothing, so any thread may call it.
    static std::unique_ptr<AssetBundle> ReadFile(const std::filesystem::path& file, uint64_t offset,
                                                 std::string& error);
    // The same with the error line logged.
    static std::unique_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file, uint64_t offset);
    // The same, read on a worker thread and handed over at the start of a later frame; await the
    // request or poll isDone.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::filesystem::path& file,
                                                                       uint64_t offset);

    const std::vector<BundleAsset>& assets() const { return assets_; }
    // The first asset with exactly that name, or null.
    const BundleAsset* Find(std::string_view name) const;

    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

private:
    AssetBundle() = default;

    // The assets' bytes are views into this.
    std::string data_;
    std::vector<BundleAsset> assets_;
};

} // namespace engine
