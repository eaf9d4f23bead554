#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Framework {

// The files of a save that replaces several documents of one folder together. Each document's new
// bytes are first staged beside it as "<file>.staging"; then the journal "SAVE_GROUP.journal" names the
// files the save replaces; then each staged file is renamed over its document and, last, the journal
// goes. A journal found later means the staged files still there are to be renamed; staged files
// without one belong to a save that never got as far as its journal. The journal is stored whole or
// not at all, and only once every staged file is whole and synced, so one that is there but does not
// read was damaged since: it still means that every staged file of the folder is to be renamed.
class SaveJournal {
public:
    static constexpr const char* kFileName = "SAVE_GROUP.journal";

    static std::filesystem::path Path(const std::filesystem::path& folder);
    // Where the new bytes of the document file wait for their rename.
    static std::filesystem::path StagedPath(const std::filesystem::path& documentFile);
    // The document file a staged file replaces: StagedPath's inverse.
    static std::filesystem::path DocumentPath(const std::filesystem::path& stagedFile);
    // The staged files of the folder, in no order.
    static std::vector<std::filesystem::path> StagedFiles(const std::filesystem::path& folder);

    // Stores the journal naming the files (single file names of the folder) so that it is either
    // whole or absent after a crash. False, with the reason in error, when it cannot be written or a
    // name is no single file name.
    static bool Write(const std::filesystem::path& folder, const std::vector<std::string>& fileNames,
                      std::string* error);
    // The file names the folder's journal names; nothing, with the reason in error, when it cannot
    // be read or is not one this class wrote.
    static std::optional<std::vector<std::string>> Read(const std::filesystem::path& folder,
                                                        std::string* error);
};

} // namespace Framework
