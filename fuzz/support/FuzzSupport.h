#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// What every harness shares: a quiet log, a data folder of the process's own and the bytes as text.
namespace fuzz {

// Silences the log and settles a data folder and a content folder under Folder(), once per process;
// the player log is closed so inputs do not fill the disk.
void Setup();
// A folder of this process's own under the temporary folder, emptied at start.
const std::filesystem::path& Folder();
// Replaces the file with exactly these bytes, creating its folder.
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Splits an input at its first occurrence of a separator line, so one input can carry two files.
struct Split {
    std::string_view first;
    std::string_view second;
};
Split SplitAt(std::string_view bytes, std::string_view separator = "\n--\n");

// Makes every prefab path load these bytes, with the asset caches emptied.
void ServeEveryPrefabAs(std::string_view bytes);
// Destroys every object and empties the asset caches, for the next input.
void ResetScene();

} // namespace fuzz

namespace fuzz {

// The harness of a decoder of one asset kind: the input is the asset's bytes.
template <class T> int DecodeAsset(const std::string& path, const uint8_t* data, size_t size) {
    Setup();
    T::Decode(path, Text(data, size));
    return 0;
}

} // namespace fuzz
