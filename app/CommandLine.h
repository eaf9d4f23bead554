#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

// What the player or a test asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool help = false;
    // Frames to run before exiting; negative runs until quit.
    int64_t frames = -1;
    std::optional<std::filesystem::path> dataDir;
    std::string scene = "Launch";
    // Where to write the last frame's picture as PNG at exit.
    std::optional<std::filesystem::path> screenshot;

    // Empty on success, otherwise what was wrong.
    static std::string Parse(int argc, const char* const* argv, CommandLine& out);
    static const char* Usage();
};
