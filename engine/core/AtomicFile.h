#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file at path with bytes so that a crash at any moment leaves either the old or the
// new contents: the bytes go to a temporary file in the same folder, are flushed to disk, then the
// temporary is renamed over path. The file is readable by its owner only. On failure returns false,
// leaves path untouched and, if error is given, describes the failure there.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error);

// Writes every byte to an open descriptor, retrying writes cut short or interrupted; false on an error.
bool WriteAll(int fd, std::string_view bytes);

// Keeps a file that could not be read beside its name as "<name>.broken", so nothing the player
// owned is deleted; owner names the store in the error line when even that fails.
void MoveAside(const std::filesystem::path& file, std::string_view owner);

// The whole contents of a regular file, or nothing if it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

} // namespace engine
