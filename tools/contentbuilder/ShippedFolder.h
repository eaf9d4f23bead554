#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace Tools {

// The folder the builder ships into. A file whose bytes are unchanged is left untouched, so a build
// of unchanged content rewrites nothing; files a previous build wrote and this one did not are removed.
// What the builder wrote is listed in a manifest inside the folder; nothing else there is touched.
class ShippedFolder {
public:
    static constexpr std::string_view kManifest = ".shipped-files";

    explicit ShippedFolder(std::filesystem::path root) : root_(std::move(root)) {}

    // Writes through a temporary file and a rename, so a reader never sees half a file.
    bool Write(const std::string& relativePath, std::string_view bytes);
    // Removes what the last build shipped and this one did not, and records this build's files.
    bool Finish();

    int writtenCount() const { return written_; }

private:
    std::filesystem::path root_;
    std::set<std::string> shipped_;
    int written_ = 0;
};

} // namespace Tools
