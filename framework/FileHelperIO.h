#pragma once

#include <filesystem>

namespace Framework {

// The file operations of the file helpers; failures are logged and answered with false.
class FileHelperIO {
public:
    // Deletes the folder with all its content when it exists, then creates it empty.
    static bool CreateOrClearDir(const std::filesystem::path& path);
    // Creates the destination's folder when missing, then copies the file over any file there.
    static bool CopyFile(const std::filesystem::path& srcPath, const std::filesystem::path& dstPath);
};

} // namespace Framework
