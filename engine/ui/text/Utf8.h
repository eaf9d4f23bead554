#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points and back; a broken sequence reads as U+FFFD, so no text stops a layout.
class Utf8 {
public:
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view text);
    static void Append(std::string& out, char32_t codePoint);
    // The code points in the text.
    static size_t Length(std::string_view text) { return Decode(text).size(); }
};

} // namespace engine
