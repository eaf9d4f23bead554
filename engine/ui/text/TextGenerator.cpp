/*
 * Turns a string and its settings into positioned glyphs, lines and clickable link boxes. Populate
 * parses the markup, looks up the advances, cuts the characters into spans, measures each span as
 * a line, decides which lines fit and finally places them from the top down. The preferred size is
 * taken before lines are dropped, so it covers the whole text. LinkAt searches the boxes left by
 * the latest Populate.
 */
#include "engine/ui/text/TextGenerator.h"

#include "engine/ui/text/Font.h"
#include "engine/ui/text/RichText.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace engine {

namespace {

// Chinese, Japanese and Korean characters and their punctuation break anywhere.
bool BreaksAnywhere(char32_t code) {
    return code >= 0x2E80;
}

// Closing punctuation stays with the character before it: a line never starts with one.
bool NeverStartsALine(char32_t code) {
    static constexpr std::u32string_view kClosing = U"。，、；：？！）」』】》〉”’…·～％．";
    return kClosing.find(code) != std::u32string_view::npos;
}

// Opening punctuation stays with the character after it: a line never ends with one.
bool NeverEndsALine(char32_t code) {
    static constexpr std::u32string_view kOpening = U"（「『【《〈“‘";
    return kOpening.find(code) != std::u32string_view::npos;
}

// The ideographic space U+3000 counts here and also passes BreaksAnywhere.
bool IsSpace(char32_t code) {
    return code == U' ' || code == U'\t' || code == U'\u3000';
}

// A half-open range of character indices that makes up one line. Newlines, and spaces skipped
// after a wrap, fall between spans and get no glyph.
struct Span {
    size_t begin = 0;
    size_t end = 0;
};

} // namespace

void TextGenerator::Populate(std::string_view text, const Settings& s) {
    // Old results are cleared before the font check, so without a font the outcome is an empty
    // layout of size zero.
    glyphs_.clear();
    lines_.clear();
    links_.clear();
    preferredWidth_ = preferredHeight_ = 0;
    if (!s.font) {
        return;
    }
    Font& font = *s.font;
    const RichText::Parsed parsed = RichText::Parse(text, s.color, s.fontSize, s.fontStyle, s.richText);
    const auto& chars = parsed.chars;
    std::vector<float> advances(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        advances[i] = font.GetGlyph(chars[i].code, chars[i].size, chars[i].style).advance;
    }

    // Greedy breaking: a line ends at its last break chance before the width runs out.
    const float limit = s.wrap ? s.extents.width : std::numeric_limits<float>::infinity();
    // With advances of 10 and a limit of 35, "ab cd" breaks like this: the space leaves x at 30
    // and sets lastBreak to 3, then c would reach 40, so the spans are 0 to 3 and 3 to 5.
    std::vector<Span> spans;
    size_t lineStart = 0;
    size_t lastBreak = 0;
    float x = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        const char32_t code = chars[i].code;
        if (code == U'\n') {
            spans.push_back({lineStart, i});
            lineStart = lastBreak = i + 1;
            x = 0;
            continue;
        }
        // Allows a break in front of such a character even when a Latin word precedes it; the
        // check after the advance is added allows one behind it.
        if (BreaksAnywhere(code) && i > lineStart) {
            lastBreak = i;
        }
        // The first character of a line is accepted however wide it is, so each line makes
        // progress. Spaces never cause a wrap and may hang past the edge.
        if (x + advances[i] > limit && i > lineStart && !IsSpace(code)) {
            // Without a break chance on this line, the word is cut at the current character.
            size_t breakAt = lastBreak > lineStart ? lastBreak : i;
            // Where punctuation would be cut from its neighbour, break before the Chinese character
            // in front instead.
            while (breakAt > lineStart + 1 && BreaksAnywhere(chars[breakAt - 1].code) &&
                   (NeverStartsALine(chars[breakAt].code) || NeverEndsALine(chars[breakAt - 1].code))) {
                // The loop condition leaves at least one character on the line, so backing up
                // cannot produce an empty span.
                --breakAt;
            }
            spans.push_back({lineStart, breakAt});
            lineStart = breakAt;
            while (lineStart < i && IsSpace(chars[lineStart].code)) {
                ++lineStart;
            }
            lastBreak = lineStart;
            x = 0;
            // Characters between the break and i move to the new line, so their advances are
            // counted again. The current one is added below.
            for (size_t k = lineStart; k < i; ++k) {
                x += advances[k];
            }
        }
        x += advances[i];
        if (IsSpace(code) || BreaksAnywhere(code)) {
            lastBreak = i + 1;
        }
    }
    // The last line is added even when empty, so an empty text or one ending in a newline still
    // gets a line of height.
    spans.push_back({lineStart, chars.size()});

    struct Measured {
        float width = 0;
        float height = 0;
        float ascent = 0;
    };
    std::vector<Measured> measured;
    const Font::Metrics base = font.GetMetrics(s.fontSize, s.fontStyle);
    for (const Span& span : spans) {
        Measured m{0, base.lineHeight, base.ascent};
        // The base font's metrics serve only empty lines. A line with characters takes its height
        // from them alone, so one set wholly in a smaller size is lower.
        if (span.end > span.begin) {
            m.height = m.ascent = 0;
        }
        float width = 0;
        for (size_t i = span.begin; i < span.end; ++i) {
            const Font::Metrics metrics = font.GetMetrics(chars[i].size, chars[i].style);
            m.height = std::max(m.height, metrics.lineHeight);
            m.ascent = std::max(m.ascent, metrics.ascent);
            width += advances[i];
            // Recording the width only at visible characters leaves trailing spaces out of it, so
            // they do not disturb alignment, while inner spaces still count.
            if (!IsSpace(chars[i].code)) {
                m.width = width;
            }
        }
        // Only the height is scaled, not the ascent, so the added spacing falls below the line's
        // text.
        m.height *= s.lineSpacing;
        measured.push_back(m);
        preferredWidth_ = std::max(preferredWidth_, m.width);
        preferredHeight_ += m.height;
    }

    size_t visible = measured.size();
    float visibleHeight = preferredHeight_;
    if (s.truncate) {
        float used = 0;
        // Stops at the first line that does not fit, even if a later one would. Three lines of 20
        // in a height of 50 leave two, with a visible height of 40. The 0.01 absorbs rounding.
        for (visible = 0;
             visible < measured.size() && used + measured[visible].height <= s.extents.height + 0.01f;
             ++visible) {
            used += measured[visible].height;
        }
        visibleHeight = used;
    }

    // The anchor is read as a cell of a three by three grid, row by row: value 5 gives column 2
    // and row 1, which is right and middle.
    const int column = static_cast<int>(s.alignment) % 3;
    const int row = static_cast<int>(s.alignment) / 3;
    const float top = s.extents.y + s.extents.height;
    // For the middle row, 40 of visible text in a rectangle from 0 to 100 starts at 70 and ends at
    // 30.
    float lineTop = row == 0   ? top
                    : row == 1 ? s.extents.y + (s.extents.height + visibleHeight) * 0.5f
                               : s.extents.y + visibleHeight;
    // Sized for every parsed link, so a character's link index works here directly; links on
    // dropped lines simply have no boxes.
    links_.resize(parsed.links.size());
    for (size_t k = 0; k < parsed.links.size(); ++k) {
        links_[k].id = parsed.links[k];
    }
    for (size_t l = 0; l < visible; ++l) {
        const Span& span = spans[l];
        const Measured& m = measured[l];
        Line line{lineTop, m.height, m.width, glyphs_.size(), span.end - span.begin};
        // Column 0, 1 or 2 moves the line by none, half or all of the spare width.
        float pen = s.extents.x + (s.extents.width - m.width) * 0.5f * column;
        const float baseline = lineTop - m.ascent;
        for (size_t i = span.begin; i < span.end; ++i) {
            const RichText::Char& c = chars[i];
            glyphs_.push_back({c.code,
                               c.size,
                               c.style,
                               c.color,
                               {pen, baseline},
                               advances[i],
                               c.link,
                               static_cast<int>(l)});
            if (c.link >= 0) {
                auto& boxes = links_[c.link].boxes;
                const Rect box{pen, lineTop - m.height, advances[i], m.height};
                // Neighbouring characters of a link grow one box as long as they share a line and
                // touch. A link wrapped over two lines gets two boxes.
                const bool extends = !boxes.empty() && boxes.back().y == box.y &&
                                     std::abs(boxes.back().x + boxes.back().width - pen) < 0.01f;
                if (extends) {
                    boxes.back().width += advances[i];
                } else {
                    boxes.push_back(box);
                }
            }
            pen += advances[i];
        }
        lines_.push_back(line);
        lineTop -= m.height;
    }
}

// Boxes span the full line height, so a point above or below the ink still hits the link.
std::string TextGenerator::LinkAt(glm::vec2 localPoint) const {
    for (const Link& link : links_) {
        for (const Rect& box : link.boxes) {
            if (box.Contains(localPoint)) {
                return link.id;
            }
        }
    }
    return {};
}

} // namespace engine
