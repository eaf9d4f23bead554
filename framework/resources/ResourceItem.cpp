/*
 * Reads and writes one index record in a fixed field order, which Read and Write must keep in
 * step. The reading constructor drops Read's result, so its caller has to ask the reader whether
 * it is still ok.
 */
#include "framework/resources/ResourceItem.h"

#include "engine/assets/ByteReader.h"
#include "engine/assets/ByteWriter.h"

namespace Framework {

ResourceItem::ResourceItem(engine::ByteReader* reader, bool fromDownload) : fromDownload(fromDownload) {
    Read(reader);
}

bool ResourceItem::Read(engine::ByteReader* reader) {
    if (!reader) {
        return false;
    }
    // A negative int32 count reads as a huge unsigned one, which no remaining bytes can hold.
    uint32_t count = 0;
    if (!reader->ReadU32(assetHash) || !reader->ReadU64(offset) ||
        !reader->ReadCount(sizeof(uint32_t), count)) {
        return false;
    }
    // The count has been checked against the bytes left by now, so a corrupt one never drives this
    // allocation.
    dependencis.resize(count);
    for (uint32_t& hash : dependencis) {
        reader->ReadU32(hash);
    }
    return reader->ok();
}

void ResourceItem::Write(engine::ByteWriter& writer) const {
    writer.WriteU32(assetHash);
    writer.WriteU64(offset);
    writer.WriteI32(static_cast<int32_t>(dependencis.size()));
    for (uint32_t hash : dependencis) {
        writer.WriteU32(hash);
    }
}

} // namespace Framework
