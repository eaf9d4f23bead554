/*
 * Encodes, decodes and opens asset bundles. ReadFile measures the file, takes the bundle's size
 * from its header, reads that many bytes and passes them to Decode, which checks each field in
 * order and fills the asset list. LoadFromFile adds only logging, and LoadFromFileAsync queues the
 * file and offset with BundleReadQueue. A failure is a null bundle with its reason in `error`. A
 * decoded asset's bytes point into the bundle's own buffer, so they are usable only while the
 * bundle lives.
 */
#include "engine/assets/AssetBundle.h"

#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/BundleReadQueue.h"
#include "engine/assets/ByteReader.h"
#include "engine/assets/ByteWriter.h"
#include "engine/core/Log.h"

#include <fstream>

namespace engine {

namespace {

// The least an asset takes: its three length fields.
constexpr size_t kMinAssetSize = 3 * 4;

std::string Where(const std::filesystem::path& file, uint64_t offset) {
    return file.string() + " at offset " + std::to_string(offset);
}

// Copies the string into `text`, so names and types, unlike an asset's bytes, do not depend on the
// buffer. On failure `text` keeps its old value.
bool ReadText(ByteReader& reader, std::string& text) {
    uint32_t length = 0;
    std::string_view view;
    if (!reader.ReadU32(length) || !reader.ReadBytes(length, view)) {
        return false;
    }
    text.assign(view);
    return true;
}

} // namespace

// The body is built first because the header states the total size. One asset named "a" of type
// "b" with 3 bytes gives a body of 4 + 12 + 5 = 21 bytes, so the header states 16 + 21 = 37.
std::string AssetBundle::Encode(std::span<const BundleAsset> assets) {
    ByteWriter body;
    body.WriteU32(static_cast<uint32_t>(assets.size()));
    for (const BundleAsset& asset : assets) {
        // Decode reads the parts in this same order: name, type, bytes.
        for (std::string_view part :
             {std::string_view(asset.name), std::string_view(asset.type), asset.bytes}) {
            body.WriteU32(static_cast<uint32_t>(part.size()));
            body.WriteBytes(part);
        }
    }
    ByteWriter bundle;
    bundle.WriteBytes(kMagic);
    bundle.WriteU32(kFormatVersion);
    bundle.WriteU64(kHeaderSize + body.bytes().size());
    bundle.WriteBytes(body.bytes());
    return bundle.Take();
}

std::unique_ptr<AssetBundle> AssetBundle::Decode(std::string bytes, std::string& error) {
    auto bundle = std::unique_ptr<AssetBundle>(new AssetBundle());
    // The bytes move in before any reading, since the views taken below must point into the buffer
    // the bundle keeps.
    bundle->data_ = std::move(bytes);
    ByteReader reader(bundle->data_);
    std::string_view magic;
    uint32_t version = 0;
    uint64_t size = 0;
    if (!reader.ReadBytes(kMagic.size(), magic) || magic != kMagic) {
        error = "not a bundle";
        return nullptr;
    }
    if (!reader.ReadU32(version) || version != kFormatVersion) {
        error = "unknown bundle format version " + std::to_string(version);
        return nullptr;
    }
    if (!reader.ReadU64(size) || size != bundle->data_.size()) {
        error = "bundle size " + std::to_string(size) + " does not match its " +
                std::to_string(bundle->data_.size()) + " bytes";
        return nullptr;
    }
    uint32_t count = 0;
    if (!reader.ReadCount(kMinAssetSize, count)) {
        error = "asset count larger than the bundle";
        return nullptr;
    }
    if (count == 0) {
        error = "bundle holds no assets";
        return nullptr;
    }
    // Sized once and not grown later, so pointers that Find gives out stay valid for the bundle's
    // life.
    bundle->assets_.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        BundleAsset& asset = bundle->assets_[i];
        // A plain back pointer: the bundle stays at this heap address when its unique_ptr moves on
        // to the caller.
        asset.bundle_ = bundle.get();
        uint32_t length = 0;
        if (!ReadText(reader, asset.name) || !ReadText(reader, asset.type) || !reader.ReadU32(length) ||
            !reader.ReadBytes(length, asset.bytes)) {
            error = "asset " + std::to_string(i) + " of " + std::to_string(count) + " is truncated";
            return nullptr;
        }
    }
    // The size matched the header, so leftover bytes mean that the count or a length covers too
    // little.
    if (reader.remaining() != 0) {
        error = std::to_string(reader.remaining()) + " stray bytes after the last asset";
        return nullptr;
    }
    return bundle;
}

std::unique_ptr<AssetBundle> AssetBundle::ReadFile(const std::filesystem::path& file, uint64_t offset,
                                                   std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "Bundle " + Where(file, offset) + " can not be opened";
        return nullptr;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    // A pipe or a device has no end to measure, so no offset inside it can be trusted.
    if (end < 0) {
        error = "Bundle " + Where(file, offset) + " could not be read";
        return nullptr;
    }
    const auto fileSize = static_cast<uint64_t>(end);
    std::string header(kHeaderSize, '\0');
    // The offset is compared first because the unsigned subtraction would wrap past zero. In a
    // 100-byte file, offset 90 leaves 10 bytes, fewer than the 16 of a header, and is refused.
    if (offset > fileSize || fileSize - offset < header.size()) {
        error = "Bundle " + Where(file, offset) + " lies beyond the end of the file";
        return nullptr;
    }
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    ByteReader reader(header);
    std::string_view skipped;
    uint64_t size = 0;
    // Steps over the magic and version to reach the size; Decode checks both later.
    reader.ReadBytes(8, skipped);
    reader.ReadU64(size);
    // The declared size bounds the read by what the file really holds, so a hostile size allocates nothing.
    if (size < header.size() || size > fileSize - offset) {
        error = "Bundle " + Where(file, offset) + " declares " + std::to_string(size) +
                " bytes, more than the " + std::to_string(fileSize - offset) + " the file holds";
        return nullptr;
    }
    // The header is already read; the rest follows it, so no seek back is needed.
    std::string bytes(size, '\0');
    bytes.replace(0, header.size(), header);
    in.read(bytes.data() + header.size(), static_cast<std::streamsize>(size - header.size()));
    // A stream that failed stays failed, so this check covers the seek and the header read above
    // as well.
    if (!in) {
        error = "Bundle " + Where(file, offset) + " could not be read";
        return nullptr;
    }
    std::string reason;
    std::unique_ptr<AssetBundle> bundle = Decode(std::move(bytes), reason);
    if (!bundle) {
        error = "Bundle " + Where(file, offset) + " is corrupt: " + reason;
    }
    return bundle;
}

std::unique_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file, uint64_t offset) {
    std::string error;
    std::unique_ptr<AssetBundle> bundle = ReadFile(file, offset, error);
    if (!bundle) {
        Log::Error(error);
    }
    return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::filesystem::path& file,
                                                                         uint64_t offset) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    BundleReadQueue::Get().Enqueue(file, offset, request);
    return request;
}

// A linear search. Decode accepts repeated names, and the later ones can be reached only through
// assets(). The pointer belongs to the bundle and dies with it.
const BundleAsset* AssetBundle::Find(std::string_view name) const {
    for (const BundleAsset& asset : assets_) {
        if (asset.name == name) {
            return &asset;
        }
    }
    return nullptr;
}

} // namespace engine
