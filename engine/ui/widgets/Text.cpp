/*
 * Lays out a string and draws it as textured quads, redoing each stage only when its input
 * changed. CurrentSettings gathers the fields, Generate compares them with a cached layout, and
 * PopulateMesh builds quads from the drawn layout. A layout's serial links the stages: a new
 * serial tells PopulateMesh that its quads are old. The caches are mutable, so const getters may
 * refill them.
 */
#include "engine/ui/widgets/Text.h"

#include "engine/render/assets/Texture2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/draw/UIMesh.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/GlyphAtlas.h"

#include <limits>

namespace engine {

void Text::Fields(FieldVisitor& visitor) {
    Graphic::Fields(visitor);
    visitor("text", text_);
    visitor("fontSize", fontSize);
    visitor("fontStyle", fontStyle);
    visitor("lineSpacing", lineSpacing);
    visitor("alignment", alignment);
    visitor("supportRichText", supportRichText);
    visitor("horizontalOverflow", horizontalOverflow);
    visitor("verticalOverflow", verticalOverflow);
}

void Text::Awake() {
    Graphic::Awake();
    if (!font) {
        font = Font::Default();
    }
}

TextGenerator::Settings Text::CurrentSettings(bool forPreferred) const {
    TextGenerator::Settings s;
    s.font = font.get();
    s.fontSize = fontSize;
    s.fontStyle = fontStyle;
    s.color = drawColor();
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.richText = supportRichText;
    // Measuring asks how much room the text wants, so wrapping and truncation must not cut it down
    // to the present rectangle.
    s.wrap = horizontalOverflow == HorizontalOverflow::Wrap && !forPreferred;
    s.truncate = verticalOverflow == VerticalOverflow::Truncate && !forPreferred;
    s.extents = rectTransform()->rect();
    return s;
}

const TextGenerator& Text::Generate(const TextGenerator::Settings& s, Layout& layout) const {
    // Serial 0 marks a layout that has not been made yet, so even an empty string with default
    // settings is populated once. The returned reference points into the cache, and its contents
    // change with the next remake.
    if (layout.serial == 0 || !(s == layout.settings) || text_ != layout.text) {
        layout.generator.Populate(text_, s);
        layout.text = text_;
        layout.settings = s;
        ++layout.serial;
    }
    return layout.generator;
}

const TextGenerator& Text::generator() const {
    return Generate(CurrentSettings(false), shown_);
}

float Text::preferredWidth() const {
    return Generate(CurrentSettings(true), measuredWidth_).preferredWidth();
}

float Text::preferredHeight() const {
    // The height wrapped at the current width, as a vertical fitter needs.
    TextGenerator::Settings s = CurrentSettings(true);
    // Wrapping is turned back on, but truncation stays off, so lines beyond the current rectangle
    // still count.
    s.wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    return Generate(s, measuredHeight_).preferredHeight();
}

std::string Text::LinkAt(glm::vec2 screenPoint) const {
    glm::vec2 local;
    if (!rectTransform()->ScreenPointToLocalPoint(screenPoint, local, Canvas::EventCameraOf(*this))) {
        return {};
    }
    // Uses the drawn layout, so links are found where the text is shown.
    return generator().LinkAt(local);
}

const Texture* Text::mainTexture() const {
    return font ? font->atlas().texture() : nullptr;
}

void Text::PopulateMesh(UIMesh& mesh) const {
    if (!font) {
        return;
    }
    // Must come before the serial check, because it may remake shown_ and raise its serial.
    const TextGenerator& layout = generator();
    GlyphAtlas& atlas = font->atlas();
    // Quads go stale in two ways: the layout was remade, or the atlas generation changed and the
    // stored texture coordinates no longer apply.
    if (glyphsSerial_ != shown_.serial || glyphsGeneration_ != atlas.generation()) {
        // Taken before drawing, so an atlas that starts over on the way makes the quads stale.
        glyphsGeneration_ = atlas.generation();
        glyphsSerial_ = shown_.serial;
        glyphs_.Clear();
        for (const TextGenerator::Glyph& glyph : layout.glyphs()) {
            // Blanks need no quad; the pen positions of the other glyphs already include their
            // width.
            if (glyph.code == U' ' || glyph.code == U'\t' || glyph.code == U'\u3000') {
                continue;
            }
            const GlyphAtlas::Entry* entry = atlas.Find(glyph.code, glyph.size, glyph.style);
            if (!entry) {
                continue;
            }
            const float ascent = font->GetMetrics(glyph.size, glyph.style).ascent;
            // Places the quad so that its y plus its height equals the pen plus the ascent. With a
            // pen of 0, an ascent of 12 and a height of 16, it spans -4 to 12.
            const Rect area{glyph.pen.x, glyph.pen.y + ascent - entry->height, float(entry->width),
                            float(entry->height)};
            glyphs_.AddQuad(area, entry->uv, glyph.color);
        }
    }
    // Appended on each call, since the quads may be cached but the mesh is the caller's.
    mesh.Append(glyphs_);
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::Text)
