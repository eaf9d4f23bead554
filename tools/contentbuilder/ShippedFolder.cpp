/*
 * Brings a folder in line with one build's output. Each Write records its path and touches the
 * disk only if the bytes differ; Finish then compares the recorded paths with the previous
 * manifest. Finish must therefore follow the last Write, or files not yet written would count as
 * stale and be removed.
 */
#include "ShippedFolder.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <fstream>

namespace Tools {

namespace {

bool SameBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    // A differing size settles the matter without reading the file; a missing file sets `error`
    // and counts as different.
    if (std::filesystem::file_size(file, error) != bytes.size() || error) {
        return false;
    }
    return engine::ReadWholeFile(file) == bytes;
}

bool WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path temporary = file;
    // The temporary file lies beside its target, so the rename stays within one folder.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            engine::Log::Error("content: cannot write " + temporary.string());
            return false;
        }
    }
    // The block above has closed the stream by now, so its buffer is flushed before the file takes
    // its final name.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        engine::Log::Error("content: cannot replace " + file.string() + ": " + error.message());
        return false;
    }
    return true;
}

} // namespace

bool ShippedFolder::Write(const std::string& relativePath, std::string_view bytes) {
    // Recorded even when the file proves unchanged; otherwise Finish would drop it from the
    // manifest and delete it.
    shipped_.insert(relativePath);
    std::filesystem::path file = root_ / relativePath;
    if (SameBytes(file, bytes)) {
        return true;
    }
    ++written_;
    return WriteFile(file, bytes);
}

bool ShippedFolder::Finish() {
    std::ifstream previous(root_ / kManifest);
    std::string line;
    // On a first build there is no manifest, so the loop does not run and nothing is removed.
    while (std::getline(previous, line)) {
        // Only files the builder itself listed, and never a path leading out of the folder.
        if (!line.empty() && line.find("..") == std::string::npos && !shipped_.contains(line)) {
            std::error_code ignored;
            std::filesystem::remove(root_ / line, ignored);
        }
    }
    std::string manifest;
    // The set is sorted, so the manifest does not depend on the order of the writes.
    for (const std::string& path : shipped_) {
        manifest += path + "\n";
    }
    std::filesystem::path file = root_ / kManifest;
    return SameBytes(file, manifest) || WriteFile(file, manifest);
}

} // namespace Tools
