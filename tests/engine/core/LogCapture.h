/*
 * Listens to the engine's log from construction to destruction and keeps each line as level, colon
 * and text, for tests to search by fragment.
 */
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

// Collects the log lines written while it lives, so a test can look for one.
class LogCapture {
public:
    LogCapture() {
        // The listener holds this object's address, so the destructor must remove it before the
        // lines vector goes away.
        id_ = engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
            lines.push_back(std::string(engine::ToString(level)) + ": " + std::string(text));
        });
        engine::Log::SetQuiet(true);
    }
    ~LogCapture() {
        engine::Log::RemoveListener(id_);
        engine::Log::SetQuiet(false);
    }

    bool Contains(std::string_view fragment) const {
        for (const auto& line : lines) {
            if (line.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> lines;

private:
    int id_ = 0;
};
