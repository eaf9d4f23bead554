/*
 * Sends each line to stderr, to the log file when one is open and to the registered listeners, all
 * held in one process-wide state behind a mutex. The three level methods funnel into Write, which
 * does the output under the lock and calls the listeners after releasing it. OutsideText touches
 * none of that state; it only returns text fit to be put in a line.
 */
#include "engine/core/Log.h"

#include "engine/core/Hex.h"

#include <cstdio>
#include <fstream>
#include <mutex>
#include <vector>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    std::vector<std::pair<int, Log::Listener>> listeners;
    int nextListenerId = 1;
    bool quiet = false;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

const char* ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    // Copies, so a listener may add or remove listeners without disturbing the loop; one removed
    // by another thread meanwhile can still get this line.
    std::vector<Listener> listeners;
    {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        if (!state.quiet) {
            // The length is passed along because a string_view need not end in a null character.
            std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(text.size()), text.data());
        }
        if (state.file.is_open()) {
            state.file << '[' << ToString(level) << "] " << text << '\n';
            state.file.flush();
        }
        for (auto& entry : state.listeners) {
            listeners.push_back(entry.second);
        }
    }
    // Listeners run outside the lock so one may log in turn.
    for (auto& listener : listeners) {
        listener(level, text);
    }
}

std::string Log::OutsideText(std::string_view text) {
    size_t kept = text.size();
    if (kept > kOutsideTextBytes) {
        kept = kOutsideTextBytes;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back while the
        // first dropped byte is one: with a three-byte character at 299 to 301, kept goes from 300
        // to 299.
        while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) {
            --kept;
        }
    }
    std::string logged;
    logged.reserve(kept);
    for (const char c : text.substr(0, kept)) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            logged += "\\n";
        } else if (c == '\r') {
            logged += "\\r";
        } else if (c == '\t') {
            logged += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            logged += "\\x" + ToLowerHex(std::span<const uint8_t>(&byte, 1));
        } else {
            logged += c;
        }
    }
    if (kept < text.size()) {
        logged += "... (" + std::to_string(text.size()) + " bytes)";
    }
    return logged;
}

void Log::OpenFile(const std::filesystem::path& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Opening a stream that is already open fails, so closing first lets a second call switch
    // files. If the open below fails, Write finds no open file and skips it.
    state.file.close();
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    state.file.open(path, std::ios::out | std::ios::trunc);
}

void Log::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.file.close();
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids count up and are not handed out again, so removing an old id cannot hit a newer
    // listener.
    int id = state.nextListenerId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetQuiet(bool quiet) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.quiet = quiet;
}

} // namespace engine
