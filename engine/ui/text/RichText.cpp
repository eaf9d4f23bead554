/*
 * Turns a marked-up string into one styled entry for each character that is shown. Parse scans the
 * decoded code points, lets ApplyTag update the open styles in State, and stamps the current state
 * on every character it emits. A tag that ApplyTag refuses is emitted as ordinary text. Link ids
 * are collected in a separate list that characters refer to by index.
 */
#include "engine/ui/text/RichText.h"

#include "engine/ui/text/Font.h"
#include "engine/ui/text/Utf8.h"

#include <charconv>
#include <cstdint>

namespace engine {

namespace {

// The styles open at the current character. Colours, sizes and links are stacks, so closing one
// brings back the one around it; bold and italic only need a depth.
struct State {
    std::vector<Color> colors;
    std::vector<int> sizes;
    int bold = 0;
    int italic = 0;
    std::vector<int> links;
};

std::string_view Unquote(std::string_view value) {
    // Both ends must carry the same quote mark, and the length check keeps a lone quote from
    // counting as a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// Applies one tag body (between < and >); false when it is no tag this markup knows.
bool ApplyTag(std::string_view tag, State& state, std::vector<std::string>& links) {
    // Each kind of tag has its own stack or counter, so overlapping tags such as <b><i></b></i>
    // close properly. A closing tag with nothing open returns false.
    const bool closing = !tag.empty() && tag.front() == '/';
    if (closing) {
        tag.remove_prefix(1);
        auto pop = [](auto& stack) {
            if (stack.empty()) {
                return false;
            }
            stack.pop_back();
            return true;
        };
        if (tag == "color") {
            return pop(state.colors);
        }
        if (tag == "size") {
            return pop(state.sizes);
        }
        if (tag == "link" || tag == "a") {
            return pop(state.links);
        }
        if (tag == "b" && state.bold > 0) {
            return --state.bold, true;
        }
        if (tag == "i" && state.italic > 0) {
            return --state.italic, true;
        }
        return false;
    }
    if (tag == "b") {
        return ++state.bold, true;
    }
    if (tag == "i") {
        return ++state.italic, true;
    }
    // Only the first equals sign splits the tag, so a link id may contain others.
    const size_t equals = tag.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    std::string_view name = tag.substr(0, equals);
    std::string_view value = Unquote(tag.substr(equals + 1));
    if (name == "color") {
        Color color;
        if (!RichText::ParseColor(value, color)) {
            return false;
        }
        state.colors.push_back(color);
        return true;
    }
    if (name == "size") {
        int size = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The whole value must be a positive number: "12px", "0" and a number too large for int
        // are all refused.
        if (error != std::errc() || end != value.data() + value.size() || size <= 0) {
            return false;
        }
        state.sizes.push_back(size);
        return true;
    }
    if (name == "link" || name == "a href") {
        // Closing a link pops only the stack, never this list, so indices already stored in
        // characters stay valid.
        links.emplace_back(value);
        state.links.push_back(static_cast<int>(links.size() - 1));
        return true;
    }
    return false;
}

} // namespace

// Names are matched exactly, including case. On failure out is left untouched.
bool RichText::ParseColor(std::string_view value, Color& out) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNamed[] = {{"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},
                                       {"red", {1, 0, 0, 1}},        {"green", {0, 1, 0, 1}},
                                       {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
                                       {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}};
    for (const Named& named : kNamed) {
        if (value == named.name) {
            out = named.color;
            return true;
        }
    }
    if (value.size() != 7 && value.size() != 9) {
        return false;
    }
    if (value.front() != '#') {
        return false;
    }
    uint32_t bits = 0;
    auto [end, error] = std::from_chars(value.data() + 1, value.data() + value.size(), bits, 16);
    if (error != std::errc() || end != value.data() + value.size()) {
        return false;
    }
    // Six digits get an opaque alpha appended: "#ff8000" becomes 0xFF8000FF, which gives red 1,
    // green about 0.5, blue 0 and alpha 1.
    if (value.size() == 7) {
        bits = (bits << 8) | 0xFF;
    }
    out = {((bits >> 24) & 0xFF) / 255.0f, ((bits >> 16) & 0xFF) / 255.0f, ((bits >> 8) & 0xFF) / 255.0f,
           (bits & 0xFF) / 255.0f};
    return true;
}

RichText::Parsed RichText::Parse(std::string_view text, Color color, int size, int style, bool markup) {
    Parsed parsed;
    State state;
    const std::u32string codes = Utf8::Decode(text);
    parsed.chars.reserve(codes.size());
    for (size_t i = 0; i < codes.size(); ++i) {
        // A refused tag gives up only its opening bracket and scanning goes on right after it. In
        // "<<b>" the first bracket is shown as text and <b> still takes effect.
        if (markup && codes[i] == U'<') {
            const size_t close = codes.find(U'>', i + 1);
            if (close != std::u32string::npos &&
                ApplyTag(Utf8::Encode(std::u32string_view(codes).substr(i + 1, close - i - 1)), state,
                         parsed.links)) {
                // The loop's own increment then steps past the closing bracket.
                i = close;
                continue;
            }
        }
        Char c;
        c.code = codes[i];
        c.color = state.colors.empty() ? color : state.colors.back();
        // A tag's colour is faded by the text's own alpha, so fading a text fades its coloured
        // parts too: a tag alpha of 0.5 in a text at 0.5 gives 0.25. The base colour already holds
        // that alpha and is left alone.
        c.color.a *= state.colors.empty() ? 1.0f : color.a;
        c.size = state.sizes.empty() ? size : state.sizes.back();
        // The base style is only added to, so </b> cannot take bold off a text that is bold as a
        // whole.
        c.style = style | (state.bold ? Font::Bold : 0) | (state.italic ? Font::Italic : 0);
        c.link = state.links.empty() ? -1 : state.links.back();
        parsed.chars.push_back(c);
    }
    return parsed;
}

} // namespace engine
