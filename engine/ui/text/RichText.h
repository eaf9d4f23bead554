#pragma once

#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Markup of canvas texts: <color=#rrggbb[aa]> or a colour name, <b>, <i>, <size=n> and link spans
// <link="id"> (also <a href="id">). A tag it does not know, or an unmatched closing tag, stays as text.
class RichText {
public:
    struct Char {
        char32_t code = 0;
        Color color;
        int size = 0;
        int style = 0;
        // Index into links, or -1.
        int link = -1;
    };
    struct Parsed {
        std::vector<Char> chars;
        std::vector<std::string> links;
    };

    static Parsed Parse(std::string_view text, Color color, int size, int style, bool markup);
    static bool ParseColor(std::string_view value, Color& out);
};

} // namespace engine
