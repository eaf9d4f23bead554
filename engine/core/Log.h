#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Plain text log lines to stderr and, once a file is opened, to the app's log file.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // The most bytes of one piece of outside text that a log line keeps.
    static constexpr size_t kOutsideTextBytes = 300;
    // Text from outside the game (a server's reply, a value it sent) the way a log line holds it: its
    // first kOutsideTextBytes bytes, cut before a character rather than inside one and followed by its
    // whole length when cut, with every control character written as an escape ("\n", "\x1b"), so
    // that it can neither flood the log nor write lines that read as the game's own.
    static std::string OutsideText(std::string_view text);

    static void OpenFile(const std::filesystem::path& path);
    static void CloseFile();

    // Tests observe lines through a listener; it receives every line as it is written.
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Silences stderr (the file and listeners still receive lines); for benchmarks and noisy tests.
    static void SetQuiet(bool quiet);
};

const char* ToString(LogLevel level);

} // namespace engine
