#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces the file at path with bytes so that a crash at any moment leaves either the old or the
// new contents: the bytes go to a temporary file "<path>.XXXXXX" in the same folder, are flushed to
// disk, then the temporary is renamed over path. The file is readable by its owner only. The
// temporaries of earlier saves that were cut short go first. On failure returns false, leaves path
// untouched and, if error is given, describes the failure there.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error);

// Makes the renames and removals of files in the folder durable; without it a power cut can bring
// back an old directory entry.
void SyncFolder(const std::filesystem::path& folder);

// Removes the temporary files that saves of path which never finished left beside it; a temporary
// that a save in progress still holds stays.
void RemoveStaleTemporaries(const std::filesystem::path& path);

// Writes every byte to an open descriptor, retrying writes cut short or interrupted; false on an error.
bool WriteAll(int fd, std::string_view bytes);

// Keeps a file (or folder) that could not be read beside its name as "<name>.broken", so nothing the
// player owned is deleted. A file replaces an earlier file of that name; where that cannot be, as for a
// folder, it goes under the first free name "<name>.broken.N". Returns where it now is; nothing, after an
// error line naming the store owner, when it could not be moved and is still where it was.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::string_view owner);

// The whole contents of a regular file (or of one a link leads to), or nothing if it cannot be
// opened or read, or is something else: a FIFO, a device or a folder is never waited on. If error is
// given, a failure is described there.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

} // namespace engine
