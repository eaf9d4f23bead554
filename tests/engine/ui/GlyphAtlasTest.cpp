#include "engine/render/assets/Texture2D.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/GlyphAtlas.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

TEST(GlyphAtlasTest, TheTextureBeforeARestartStaysForTheDrawsAlreadyBatchedWithIt) {
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_TRUE(font && font->hasFace()) << "install fonts-wqy-microhei";
    GlyphAtlas& atlas = font->atlas();
    ASSERT_NE(atlas.Find(U'A', 20, 0), nullptr);
    const Texture2D* before = atlas.texture();
    const uint32_t generation = atlas.generation();
    // Large Chinese glyphs fill the atlas within a few dozen.
    for (char32_t code = U'\u4e00'; atlas.generation() == generation && code < U'\u4e00' + 400; ++code) {
        atlas.Find(code, 200, 0);
    }
    ASSERT_NE(atlas.generation(), generation) << "the atlas never filled";
    // A batch of this frame taken before the restart still draws from it (a sanitizer build reports a
    // freed one).
    EXPECT_EQ(before->width(), atlas.texture()->width());
}

} // namespace
