/*
 * Carries a group save through a crash by way of files alone, with no state kept in memory. Staged
 * names and document names are turned into each other by one suffix, so the staged files can be
 * found by listing the folder even when the journal does not read. Write frames the file names
 * between two fixed lines and Read accepts nothing that departs from that frame. The caller stages
 * the documents before Write and does the renames itself.
 */
#include "data/docs/SaveJournal.h"

#include "engine/core/AtomicFile.h"

#include <string_view>
#include <system_error>

namespace Framework {

namespace {

namespace fs = std::filesystem;

// Never six letters or digits: a name of that shape beside a document is taken for a temporary of an
// unfinished save of it and deleted.
constexpr std::string_view kStagedSuffix = ".staging";
// The first and the last line: a journal cut short or of another format lacks one of them.
constexpr std::string_view kFirstLine = "save group 1";
constexpr std::string_view kLastLine = "end";

// Keeps a journal name inside the save folder and on one line: a slash or ".." would lead
// elsewhere, a newline would split into two names, and a zero byte would cut the path short in
// system calls.
bool IsSingleFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\n') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

} // namespace

fs::path SaveJournal::Path(const fs::path& folder) {
    return folder / kFileName;
}

fs::path SaveJournal::StagedPath(const fs::path& documentFile) {
    return fs::path(documentFile.string() + std::string(kStagedSuffix));
}

fs::path SaveJournal::DocumentPath(const fs::path& stagedFile) {
    const std::string staged = stagedFile.string();
    return fs::path(staged.ends_with(kStagedSuffix) ? staged.substr(0, staged.size() - kStagedSuffix.size())
                                                    : staged);
}

// A folder that cannot be opened gives an empty list, and an error midway ends the walk with the
// files found so far.
std::vector<fs::path> SaveJournal::StagedFiles(const fs::path& folder) {
    std::vector<fs::path> staged;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // The strict length test leaves out a file named just ".staging", which would map back to
        // an empty document name.
        if (name.size() > kStagedSuffix.size() && name.ends_with(kStagedSuffix)) {
            staged.push_back(entry->path());
        }
    }
    return staged;
}

// Names are checked while the text is built, so a bad one returns before the disk is touched.
bool SaveJournal::Write(const fs::path& folder, const std::vector<std::string>& fileNames,
                        std::string* error) {
    std::string text = std::string(kFirstLine) + "\n";
    for (const std::string& name : fileNames) {
        if (!IsSingleFileName(name)) {
            if (error != nullptr) {
                *error = "\"" + name + "\" is no file name of the save folder";
            }
            return false;
        }
        text += name + "\n";
    }
    text += std::string(kLastLine) + "\n";
    return engine::WriteFileAtomically(Path(folder), text, error);
}

std::optional<std::vector<std::string>> SaveJournal::Read(const fs::path& folder, std::string* error) {
    const fs::path path = Path(folder);
    const std::optional<std::string> text = engine::ReadWholeFile(path, error);
    if (!text) {
        return std::nullopt;
    }
    std::vector<std::string> lines;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        // A last line without its newline stays in rest, which fails the frame test below.
        if (end == std::string_view::npos) {
            break;
        }
        lines.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    const bool framed =
        rest.empty() && lines.size() >= 3 && lines.front() == kFirstLine && lines.back() == kLastLine;
    std::vector<std::string> names;
    for (size_t line = 1; framed && line + 1 < lines.size(); ++line) {
        if (!IsSingleFileName(lines[line])) {
            break;
        }
        names.push_back(lines[line]);
    }
    // The loop stops at the first bad name, so the count exposes it: "save group 1", "a.bytes",
    // "end" is three lines and one name, and 1 + 2 = 3 passes.
    if (!framed || names.size() + 2 != lines.size()) {
        if (error != nullptr) {
            *error = path.string() + " is no journal of a save";
        }
        return std::nullopt;
    }
    return names;
}

} // namespace Framework
