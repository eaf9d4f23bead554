#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace Framework {

// File and path helpers. The file operations log their failures and answer false; nothing throws.
class FileHelper {
public:
    // The 32-bit hash that names an asset path's bundle: the lower-cased path's UTF-16 code units,
    // only the low byte of each, folded in from 2608351 with the multiplier 0x1958BD. The path is UTF-8;
    // its letters are lower-cased as StringHelper::ToLower does, so a path finds its bundle whatever
    // the case of its Latin, Greek, Cyrillic or full-width letters.
    static uint32_t Path2Hash(std::string_view path);

    // Deletes the folder with all its content when it exists, then creates it empty.
    static bool CreateOrClearDir(const std::filesystem::path& path);
    // Creates the destination's folder when missing, then copies the file over any file there.
    static bool CopyFile(const std::filesystem::path& srcPath, const std::filesystem::path& dstPath);
    // Replaces the file with the content, so that a crash leaves the old or the new content whole.
    static bool Save(const std::filesystem::path& path, std::string_view content);
};

} // namespace Framework
