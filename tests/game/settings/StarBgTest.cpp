/*
 * Checks that the star background moves its rows straight up at a constant speed and sends them
 * back down by a fixed distance once they pass the top. Rows are built by hand under one field,
 * the component is added last, and fixed time steps make the expected positions computable.
 */
#include "screens/settings/UIStarBg.h"

#include "tests/game/ShippedRunFixture.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/layout/HorizontalLayoutGroup.h"

#include <gtest/gtest.h>

namespace Zor {
namespace {

class StarBgTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Runtime::Get().DestroyNow(field); }

    // Without the layout group the row is a plain child, which the background must neither count
    // nor move.
    engine::RectTransform* AddRow(float y, bool layout = true) {
        engine::GameObject* row = engine::GameObject::Create("Row");
        auto* rect = row->AddComponent<engine::RectTransform>();
        if (layout) {
            row->AddComponent<engine::HorizontalLayoutGroup>();
        }
        row->transform()->SetParent(field->transform(), false);
        rect->SetAnchoredPosition(glm::vec2(5, y));
        return rect;
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Runtime::Get().Frame(ShippedRunFixture::kFrame);
        }
    }

    engine::GameObject* field = engine::GameObject::Create("Stars");
};

TEST_F(StarBgTest, RowsRiseAndWrapFromTheTopToTheBottom) {
    field->AddComponent<engine::RectTransform>();
    engine::RectTransform* low = AddRow(-800);
    engine::RectTransform* high = AddRow(95);
    engine::RectTransform* plain = AddRow(0, false);
    auto* stars = field->AddComponent<UIStarBg>();
    // One frame runs before the rows are counted; with the 59 that follow it makes the 60 frames
    // used in the rise.
    Frames(1);
    ASSERT_EQ(stars->rowCount(), 2u) << "only the rows of stars move";
    Frames(59);
    const float rise = UIStarBg::kSpeed * ShippedRunFixture::kFrame * 60;
    EXPECT_NEAR(low->anchoredPosition().y, -800 + rise, 1.0f);
    EXPECT_NEAR(low->anchoredPosition().x, 5, 1e-4f) << "straight up";
    // Exactly one wrap distance is taken off, so the height gained beyond the top is kept.
    EXPECT_NEAR(high->anchoredPosition().y, 95 + rise - UIStarBg::kWrap, 1.0f) << "past the top it starts again below";
    EXPECT_EQ(plain->anchoredPosition().y, 0);
}

} // namespace
} // namespace Zor
