/*
 * Converts a version's file list to and from bytes and keeps it searchable by hash. Read passes
 * each entry through Set, which keeps files_ and index_ in step: the number stored for a hash is
 * its entry's position in files_. Entries are replaced in place and not removed singly, so those
 * positions stay valid.
 */
#include "framework/update/VersionFile.h"

#include "engine/assets/ByteReader.h"
#include "engine/assets/ByteWriter.h"

#include <bit>

namespace Framework {

namespace {

// The smallest entry: the hash, an empty version's one length byte and the size.
constexpr size_t kMinEntrySize = 4 + 1 + 4;

// Gathers the length seven bits at a time, from at most five bytes: 0xAC 0x02 gives 0x2C + (2 <<
// 7) = 300.
bool ReadString(engine::ByteReader& reader, std::string& text) {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        uint8_t group = 0;
        if (shift > 28 || !reader.ReadU8(group)) {
            return false;
        }
        length |= static_cast<uint32_t>(group & 0x7F) << shift;
        if ((group & 0x80) == 0) {
            break;
        }
    }
    std::string_view bytes;
    if (!reader.ReadBytes(length, bytes)) {
        return false;
    }
    text = std::string(bytes);
    return true;
}

void WriteString(engine::ByteWriter& writer, std::string_view text) {
    auto length = static_cast<uint32_t>(text.size());
    // The cast keeps the low seven bits plus the marker bit, so 300 goes out as 0xAC, then 0x02.
    while (length >= 0x80) {
        writer.WriteU8(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    writer.WriteU8(static_cast<uint8_t>(length));
    writer.WriteBytes(text);
}

} // namespace

std::optional<VersionFile> VersionFile::Read(std::string_view bytes) {
    engine::ByteReader reader(bytes);
    VersionFile file;
    int32_t count = 0;
    // The count comes before resVersion but can be judged only after it: 90 bytes left allow at
    // most 10 entries. This bounds the loop by the real input.
    if (!reader.ReadI32(count) || count < 0 || !ReadString(reader, file.resVersion) ||
        static_cast<size_t>(count) > reader.remaining() / kMinEntrySize) {
        return std::nullopt;
    }
    for (int32_t i = 0; i < count; ++i) {
        VersionFileData entry;
        uint32_t size = 0;
        if (!reader.ReadU32(entry.hash) || !ReadString(reader, entry.version) || !reader.ReadU32(size)) {
            return std::nullopt;
        }
        entry.size = std::bit_cast<float>(size);
        // A repeated hash replaces the earlier entry, so cnt() can end up below the stored count.
        file.Set(std::move(entry));
    }
    return file;
}

std::string VersionFile::Write() const {
    engine::ByteWriter writer;
    writer.WriteI32(cnt());
    WriteString(writer, resVersion);
    for (const VersionFileData& entry : files_) {
        writer.WriteU32(entry.hash);
        WriteString(writer, entry.version);
        writer.WriteU32(std::bit_cast<uint32_t>(entry.size));
    }
    return writer.Take();
}

void VersionFile::Set(VersionFileData entry) {
    // files_.size() is the position the new entry takes, so it has to be read before the
    // push_back.
    auto [found, added] = index_.try_emplace(entry.hash, files_.size());
    if (added) {
        files_.push_back(std::move(entry));
    } else {
        files_[found->second] = std::move(entry);
    }
}

// The pointer leads into files_; a later Set that adds an entry may move the storage and leave it
// dangling.
const VersionFileData* VersionFile::Find(uint32_t hash) const {
    auto found = index_.find(hash);
    return found == index_.end() ? nullptr : &files_[found->second];
}

} // namespace Framework
