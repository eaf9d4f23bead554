/*
 * Reads the program's arguments from left to right into a CommandLine and stops at the first one
 * it cannot accept, returning a message for the user.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

const char* CommandLine::Usage() {
    return "Usage: vurovir [options]\n"
           "  --headless        run without a window or sound (also chosen when there is no display)\n"
           "  --frames N        run N frames, then exit\n"
           "  --data-dir DIR    keep saves, preferences and the log in DIR\n"
           "  --scene NAME      start in the named scene\n"
           "  --screenshot FILE write the last frame as PNG at exit\n"
           "  --help            show this text\n";
}

// Starts at 1 because argv[0] is the program's name. Options before a faulty one have already been
// written to out, so out should be used only when the returned string is empty. A repeated option
// overwrites its earlier value, and --help does not end the parsing.
std::string CommandLine::Parse(int argc, const char* const* argv, CommandLine& out) {
    for (int i = 1; i < argc; ++i) {
        std::string_view option = argv[i];
        // Moves i onto the value, so the loop does not read it as an option next. Whatever follows
        // is taken, even text that starts with dashes.
        auto value = [&](std::string_view& result) {
            if (i + 1 >= argc) {
                return false;
            }
            result = argv[++i];
            return true;
        };
        std::string_view argument;
        if (option == "--headless") {
            out.headless = true;
        } else if (option == "--help" || option == "-h") {
            out.help = true;
        } else if (option == "--frames") {
            if (!value(argument)) {
                return "--frames needs a number";
            }
            int64_t frames = 0;
            auto [end, error] = std::from_chars(argument.data(), argument.data() + argument.size(), frames);
            // The end check refuses trailing text: "12abc" parses as 12 but stops early. Empty
            // text and numbers too large for int64_t set error, and "-5" parses but fails the
            // range test.
            if (error != std::errc() || end != argument.data() + argument.size() || frames < 0) {
                return "--frames needs a number of zero or more, got '" + std::string(argument) + "'";
            }
            out.frames = frames;
        } else if (option == "--data-dir") {
            if (!value(argument) || argument.empty()) {
                return "--data-dir needs a folder";
            }
            out.dataDir = std::filesystem::path(argument);
        } else if (option == "--scene") {
            if (!value(argument) || argument.empty()) {
                return "--scene needs a scene name";
            }
            out.scene = argument;
        } else if (option == "--screenshot") {
            if (!value(argument) || argument.empty()) {
                return "--screenshot needs a file";
            }
            out.screenshot = std::filesystem::path(argument);
        } else {
            return "unknown option '" + std::string(option) + "'";
        }
    }
    return {};
}
