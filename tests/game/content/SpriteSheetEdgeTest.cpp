#include "tests/game/ShippedRunFixture.h"

#include "engine/assets/Assets.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/assets/Texture2D.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Zor {
namespace {

// The pictures of the shipped sheets are drawn with bilinear filtering, which at a sprite's edge takes
// in half of the texel beside it: that texel must be clear, and on a sheet of white shapes that images
// tint, white as well, or the edge shows a line of the neighbour's colour or of grey.
class SpriteSheetEdgeTest : public ShippedRunFixture {
protected:
    SpriteSheetEdgeTest() : ShippedRunFixture("content") {}
};

TEST_F(SpriteSheetEdgeTest, TheTexelsAroundAScreensPicturesAreClearAndOfItsOwnInk) {
    struct Case {
        const char* atlas;
        const char* sprite;
        bool tinted;  // a white shape coloured by its image
    };
    const Case cases[] = {
        {"Assets/ABData/Textures/UI/BattleCard.png", "bc_diamond", false},   // the battle cards' diamonds
        {"Assets/ABData/Textures/UI/BattleCard.png", "bc_silvercup", false},
        {"Assets/ABData/Textures/UI/WeaponDetail.png", "button", true},      // the talent's name pill
        {"Assets/ABData/Textures/UI/WeaponDetail.png", "panel", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.atlas) + " " + c.sprite);
        const std::shared_ptr<engine::Sprite> sprite = engine::Assets::Load<engine::Sprite>(c.atlas, c.sprite);
        ASSERT_NE(sprite, nullptr);
        const auto* sheet = dynamic_cast<const engine::Texture2D*>(sprite->texture().get());
        ASSERT_NE(sheet, nullptr);
        const int left = static_cast<int>(sprite->rect().x), bottom = static_cast<int>(sprite->rect().y);
        const int right = left + static_cast<int>(sprite->rect().width) - 1;
        const int top = bottom + static_cast<int>(sprite->rect().height) - 1;
        int foreign = 0;
        int dark = 0;
        const auto look = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= sheet->width() || y >= sheet->height()) {
                return;
            }
            const engine::Color texel = sheet->GetPixel(x, y);
            foreign += texel.a > 0;
            dark += c.tinted && (texel.r < 1 || texel.g < 1 || texel.b < 1);
        };
        for (int x = left - 1; x <= right + 1; ++x) {
            look(x, bottom - 1);
            look(x, top + 1);
        }
        for (int y = bottom; y <= top; ++y) {
            look(left - 1, y);
            look(right + 1, y);
        }
        EXPECT_EQ(foreign, 0) << "texels of another picture touch the sprite";
        EXPECT_EQ(dark, 0) << "clear texels beside a tinted shape are not white";
    }
}

} // namespace
} // namespace Zor
