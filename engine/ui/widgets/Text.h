#pragma once

#include "engine/ui/draw/UIMesh.h"
#include "engine/ui/text/TextGenerator.h"
#include "engine/ui/widgets/Graphic.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Font;

// A canvas text: markup colours and link spans, wrapping, alignment and overflow, drawn from the
// font's glyph atlas.
class Text final : public Graphic {
public:
    using Anchor = TextGenerator::Anchor;
    enum class HorizontalOverflow { Wrap = 0, Overflow = 1 };
    enum class VerticalOverflow { Truncate = 0, Overflow = 1 };

    void Fields(FieldVisitor& visitor) override;
    void Awake() override;
    void PopulateMesh(UIMesh& mesh) const override;
    const Texture* mainTexture() const override;

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // The laid-out text for the current rectangle and settings.
    const TextGenerator& generator() const;
    float preferredWidth() const;
    float preferredHeight() const;
    // The id of the link under the screen point, or "" when none.
    std::string LinkAt(glm::vec2 screenPoint) const;

    std::shared_ptr<Font> font;
    int fontSize = 14;
    int fontStyle = 0;
    float lineSpacing = 1;
    Anchor alignment = Anchor::UpperLeft;
    bool supportRichText = true;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;

private:
    // A layout of the text and the text and settings it was made for; serial counts its remakes.
    struct Layout {
        TextGenerator generator;
        std::string text;
        TextGenerator::Settings settings;
        uint64_t serial = 0;
    };

    TextGenerator::Settings CurrentSettings(bool forPreferred) const;
    // The layout for the current text and these settings, remade only when either changed.
    const TextGenerator& Generate(const TextGenerator::Settings& settings, Layout& layout) const;

    std::string text_;
    // As drawn, and as measured for layout: unwrapped for the width, wrapped at the current width for
    // the height. Kept apart, so a layout that asks for both sizes each frame lays the text out again
    // only when it or its settings change.
    mutable Layout shown_;
    mutable Layout measuredWidth_;
    mutable Layout measuredHeight_;
    // The glyph quads of the drawn layout of serial glyphsSerial_, with texture coordinates from the
    // atlas generation glyphsGeneration_.
    mutable UIMesh glyphs_;
    mutable uint64_t glyphsSerial_ = 0;
    mutable uint32_t glyphsGeneration_ = 0;
};

} // namespace engine
