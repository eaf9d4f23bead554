/*
 * Registers a log listener for the object's lifetime; error-level text lands in a public vector
 * for tests to count.
 */
#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

// Collects the error lines written while it lives.
class ErrorLines {
public:
    ErrorLines()
        : id_(engine::Log::AddListener([this](engine::LogLevel level, std::string_view text) {
              if (level == engine::LogLevel::Error) {
                  lines.emplace_back(text);
              }
          })) {}
    ~ErrorLines() { engine::Log::RemoveListener(id_); }
    // The listener captures this, and a copy would remove the same id too early.
    ErrorLines(const ErrorLines&) = delete;
    ErrorLines& operator=(const ErrorLines&) = delete;

    std::vector<std::string> lines;

private:
    int id_;
};
