/*
 * Both operations use the error_code overloads of std::filesystem, so a failing disk call is
 * logged and returned as false instead of thrown. Each second step runs only when the first left
 * no error, so the message reports the step that failed.
 */
#include "framework/FileHelperIO.h"

#include "engine/core/Log.h"

namespace Framework {

bool FileHelperIO::CreateOrClearDir(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    // remove_all reports no error for a path that does not exist, so a first run goes straight on
    // to creating the folder.
    if (!error) {
        std::filesystem::create_directories(path, error);
    }
    if (error) {
        engine::Log::Error("can not clear folder " + path.string() + ": " + error.message());
        return false;
    }
    return true;
}

bool FileHelperIO::CopyFile(const std::filesystem::path& srcPath, const std::filesystem::path& dstPath) {
    std::error_code error;
    std::filesystem::create_directories(dstPath.parent_path(), error);
    if (!error) {
        std::filesystem::copy_file(srcPath, dstPath, std::filesystem::copy_options::overwrite_existing,
                                   error);
    }
    if (error) {
        engine::Log::Error("can not copy " + srcPath.string() + " to " + dstPath.string() + ": " +
                           error.message());
        return false;
    }
    return true;
}

} // namespace Framework
