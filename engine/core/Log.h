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
