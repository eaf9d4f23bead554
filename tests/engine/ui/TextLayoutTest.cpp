/*
 * Checks text layout against widths and heights measured from the font itself: line breaking,
 * alignment, truncation, markup, links and the drawn mesh. The layout tests fill a TextGenerator
 * from settings made by Box, and several compare the lines that Lines rebuilds from its glyphs.
 * The last test goes through a Text component on a canvas, where links are looked up by screen
 * point.
 */
#include "UITestScene.h"

#include "engine/render/assets/Texture2D.h"
#include "engine/ui/draw/UIMesh.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/GlyphAtlas.h"
#include "engine/ui/text/TextGenerator.h"
#include "engine/ui/text/Utf8.h"
#include "engine/ui/widgets/Text.h"

#include <string>
#include <string_view>

using namespace engine;

namespace {

class TextLayoutTest : public UITestScene {
protected:
    TextGenerator::Settings Box(float width, float height, int size = 20) {
        TextGenerator::Settings s;
        s.font = font.get();
        s.fontSize = size;
        s.extents = {0, 0, width, height};
        return s;
    }
    // The text of each laid-out line.
    static std::vector<std::u32string> Lines(const TextGenerator& layout) {
        std::vector<std::u32string> lines;
        for (const auto& line : layout.lines()) {
            std::u32string text;
            // The glyphs of the whole layout sit in one list; a line is a range of it.
            for (size_t i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i) {
                text.push_back(layout.glyphs()[i].code);
            }
            lines.push_back(text);
        }
        return lines;
    }
    float Advance(char32_t code, int size = 20) { return font->GetGlyph(code, size, 0).advance; }

    std::shared_ptr<Font> font = Font::Default();
};

TEST_F(TextLayoutTest, TheFontCoversChineseAndEnglish) {
    ASSERT_TRUE(font->hasFace()) << "install fonts-wqy-microhei";
    EXPECT_TRUE(font->GetGlyph(U'A', 20, 0).provided);
    EXPECT_TRUE(font->GetGlyph(U'我', 20, 0).provided);
    // A code point no font has still takes room, drawn as the replacement.
    const Font::Glyph& missing = font->GetGlyph(U'\U0010FFFD', 20, 0);
    EXPECT_FALSE(missing.provided);
    EXPECT_GT(missing.advance, 0);
    EXPECT_GT(font->GetGlyph(U'我', 20, 0).advance, font->GetGlyph(U'i', 20, 0).advance);
}

TEST_F(TextLayoutTest, LinesBreakAtSpacesInEnglishAndAnywhereInChinese) {
    struct Case {
        const char* text;
        float widthInEms;
    };
    const Case cases[] = {
        {"The quick brown fox jumps over the lazy dog", 6},
        {"我们一起来玩吧这是一个测试文本", 4.5f},
        {"Hello 世界，这是混合的 text layout 测试", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Ems times the font size of 20: 6 ems are 120 units, 4.5 are 90. The box height of 1000
        // leaves room for the lines, as truncation would lose text and fail the comparison at the
        // end.
        const float width = c.widthInEms * 20;
        TextGenerator layout;
        layout.Populate(c.text, Box(width, 1000));
        const auto lines = Lines(layout);
        ASSERT_GT(lines.size(), 1u);
        std::u32string joined;
        for (size_t l = 0; l < lines.size(); ++l) {
            EXPECT_LE(layout.lines()[l].width, width + 0.01f);
            joined += lines[l];
            if (l + 1 == lines.size()) {
                break;
            }
            // Greedy: the next line's first piece would not have fitted on this one.
            const char32_t next = lines[l + 1].front();
            const char32_t last = lines[l].back();
            // Codes from 0x2E80 up count as Chinese here. A break is allowed after a space or
            // beside such a character; between two Latin letters it would split a word.
            EXPECT_TRUE(last == U' ' || next >= 0x2E80 || last >= 0x2E80) << "a word was split";
            float nextPiece = 0;
            const std::u32string& following = lines[l + 1];
            // Measures what would have had to fit on the line above. A Latin word runs up to its
            // space. A Chinese character ends the piece unless closing punctuation follows: for
            // 界，这 both 界 and ， are added and the loop stops before 这.
            for (size_t k = 0; k < following.size(); ++k) {
                const char32_t code = following[k];
                if (code == U' ' && next < 0x2E80) {
                    break;
                }
                nextPiece += Advance(code);
                // A Chinese character and the punctuation closing it are one piece.
                const bool closed =
                    k + 1 < following.size() &&
                    std::u32string_view(U"，。、").find(following[k + 1]) != std::u32string_view::npos;
                if (code >= 0x2E80 && !closed) {
                    break;
                }
            }
            float used = 0;
            for (char32_t code : lines[l]) {
                used += Advance(code);
            }
            // used includes a space left at the end of the line, since the next piece would have
            // stood after it.
            EXPECT_GT(used + nextPiece, width);
        }
        // Nothing lost but the spaces at the breaks.
        std::u32string original = Utf8::Decode(c.text);
        std::erase(original, U' ');
        std::erase(joined, U' ');
        EXPECT_EQ(joined, original);
    }
}

TEST_F(TextLayoutTest, PunctuationIsNeverCutFromItsNeighbour) {
    // Four characters fit a line, so each text would otherwise break right at its punctuation.
    const float width = 4 * Advance(U'一') + 0.5f;
    // In the first text 。 would be the fifth character and open the second line, so 四 moves down
    // with it. In the third 《 would be the fourth and end the first line, so it moves down to 四.
    // The last text has no punctuation and fills four places.
    const struct Case {
        const char* text;
        std::vector<std::u32string> lines;
    } cases[] = {
        {"一二三四。五六", {U"一二三", U"四。五六"}},
        {"一二三四，五六", {U"一二三", U"四，五六"}},
        {"一二三《四五》", {U"一二三", U"《四五》"}},
        {"一二三四五六", {U"一二三四", U"五六"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextGenerator layout;
        layout.Populate(c.text, Box(width, 1000));
        EXPECT_EQ(Lines(layout), c.lines);
    }
}

TEST_F(TextLayoutTest, AlignmentSpacingAndTruncation) {
    TextGenerator::Settings s = Box(300, 100);
    s.alignment = TextGenerator::Anchor::MiddleCenter;
    TextGenerator layout;
    layout.Populate("abc", s);
    ASSERT_EQ(layout.lines().size(), 1u);
    const auto& line = layout.lines()[0];
    EXPECT_NEAR(layout.glyphs()[0].pen.x, (300 - line.width) / 2, 0.01f);
    // y grows upwards, so the top of a centred line is half its height above the middle of the box
    // at 50.
    EXPECT_NEAR(line.top, 50 + line.height / 2, 0.01f);

    s.alignment = TextGenerator::Anchor::UpperLeft;
    layout.Populate("1\n2\n3\n4\n5\n6", s);
    const float lineHeight = layout.lines()[0].height;
    // Only whole lines are kept: the cast rounds down, so a line height of 24 would give 100 / 24
    // = 4 lines.
    EXPECT_EQ(layout.lines().size(), static_cast<size_t>(100 / lineHeight));
    s.lineSpacing = 2;
    layout.Populate("1\n2\n3\n4\n5\n6", s);
    EXPECT_FLOAT_EQ(layout.lines()[0].height, lineHeight * 2);
    s.truncate = false;
    layout.Populate("1\n2\n3\n4\n5\n6", s);
    EXPECT_EQ(layout.lines().size(), 6u);
    // The full height is reported even though it overflows the box: 6 lines of twice the height
    // make 12.
    EXPECT_FLOAT_EQ(layout.preferredHeight(), lineHeight * 12);
}

TEST_F(TextLayoutTest, MarkupColoursSizesAndUnknownTags) {
    TextGenerator layout;
    TextGenerator::Settings s = Box(1000, 200);
    layout.Populate("<color=#ff000080>红</color>a<size=40>b</size><x>c</b>", s);
    const auto lines = Lines(layout);
    ASSERT_EQ(lines.size(), 1u);
    // Tags that are understood leave no glyph, so 红, a and b are glyphs 0, 1 and 2. The unknown x
    // tag and the closing b tag without an opening one stay as plain text.
    EXPECT_EQ(lines[0], U"红ab<x>c</b>");
    EXPECT_EQ(layout.glyphs()[0].color, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(layout.glyphs()[1].color, Color::White());
    EXPECT_EQ(layout.glyphs()[2].size, 40);
    EXPECT_GT(layout.lines()[0].height, font->GetMetrics(20, 0).lineHeight);
}

TEST_F(TextLayoutTest, LinksAreHitWhereTheirCharactersAreDrawn) {
    Canvas* canvas = MakeCanvas();
    // The canvas reference and the screen are both 720 x 1280, so one unit is one pixel and the
    // box covers (100, 100) to (300, 500).
    RectTransform* rect = MakeRect(canvas, "Privacy", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 400});
    auto* text = rect->gameObject()->AddComponent<Text>();
    text->fontSize = 20;
    struct Case {
        const char* text;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"请阅读<link=\"agreement\">用户协议</link>和<link=privacy>隐私政策</link>",
         {"agreement", "privacy"}},
        {"Please read the <a href=\"terms\">terms of use and the rules</a> now", {"terms"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text->SetText(c.text);
        const TextGenerator& layout = text->generator();
        ASSERT_EQ(layout.links().size(), c.ids.size());
        for (size_t k = 0; k < c.ids.size(); ++k) {
            const auto& link = layout.links()[k];
            EXPECT_EQ(link.id, c.ids[k]);
            ASSERT_FALSE(link.boxes.empty());
            for (const Rect& box : link.boxes) {
                // Local space has the pivot at the lower-left corner, placed at (100, 100) on screen.
                EXPECT_EQ(text->LinkAt(glm::vec2(100, 100) + box.center()), c.ids[k]);
            }
        }
        // Just inside the upper-left corner lies the text before the first link, and near the
        // lower-right corner there is no text. Both points must give an empty id.
        EXPECT_EQ(text->LinkAt({100 + 1, 100 + 400 - 5}), "");
        EXPECT_EQ(text->LinkAt({100 + 190, 100 + 10}), "");
    }
    // The English link wraps, so it is hit on both of its lines.
    text->SetText(cases[1].text);
    EXPECT_EQ(text->generator().links()[0].boxes.size(), 2u);

    // Drawn glyphs come from the font's atlas; spaces draw nothing.
    UIMesh mesh;
    text->SetText("a b");
    text->PopulateMesh(mesh);
    // Two quads of six indices, for a and b.
    EXPECT_EQ(mesh.indices.size(), 12u);
    EXPECT_EQ(text->mainTexture(), static_cast<const Texture*>(font->atlas().texture()));
}

} // namespace
