#include "engine/core/Log.h"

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
    std::vector<Listener> listeners;
    {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        if (!state.quiet) {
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

void Log::OpenFile(const std::filesystem::path& path) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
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
