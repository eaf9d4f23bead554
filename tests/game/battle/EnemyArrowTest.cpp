#include "tests/game/rounds/RoundFixture.h"
#include "tests/game/PortraitScreen.h"

#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/cameras/CameraMng.h"
#include "screens/battle/UIBattleHandler.h"
#include "screens/battle/UIEnemyArrowHandler.h"

#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Image.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <cmath>
#include <gtest/gtest.h>

namespace Zor {
namespace {

// The arrow's place on the inner frame (5 % in from each screen edge) for the user at the middle of
// the screen and a fighter off screen.
TEST(EnemyArrowPlace, LiesWhereTheLineToTheFighterLeavesTheInnerFrame) {
    engine::GameObject* holder = engine::GameObject::Create("EnemyArrowHolder");
    UIEnemyArrowHandler* arrows = holder->AddComponent<UIEnemyArrowHandler>();
    arrows->Init(holder);
    const glm::vec3 self(0.5f, 0.5f, 5);
    const struct {
        const char* where;
        glm::vec3 target;
        glm::vec2 place;
    } cases[] = {
        {"straight below", {0.5f, -0.5f, 5}, {0.5f, 0.05f}},
        {"straight above", {0.5f, 1.5f, 5}, {0.5f, 0.95f}},
        {"left", {-1, 0.5f, 5}, {0.05f, 0.5f}},
        {"right", {2, 0.5f, 5}, {0.95f, 0.5f}},
        // The left side's crossing lies far above the frame, so the top side is used.
        {"above and to the left, out through the top", {-0.1f, 3, 5}, {0.392f, 0.95f}},
        {"above and to the left, out through the left", {-2, 1.1f, 5}, {0.05f, 0.608f}},
        {"below and to the right, out through the right", {1.5f, -0.2f, 5}, {0.95f, 0.185f}},
        {"below and to the right, out through the bottom", {0.6f, -3, 5}, {0.5129f, 0.05f}},
        {"the lower left corner", {-1, -1, 5}, {0.05f, 0.05f}},
        {"inside the screen", {0.3f, 0.7f, 5}, {0, 0}},
    };
    for (const auto& c : cases) {
        const glm::vec2 place = arrows->GetTargetArrowVP(self, c.target);
        EXPECT_NEAR(place.x, c.place.x, 1e-3f) << c.where;
        EXPECT_NEAR(place.y, c.place.y, 1e-3f) << c.where;
    }
    engine::Destroy(holder);
}

TEST(EnemyArrowScale, GrowsAsTheFighterComesNearer) {
    const UIEnemyArrowHandler arrows;
    const struct {
        float distance;
        float scale;
    } cases[] = {{0, 2}, {5, 2}, {10, 2}, {55, 1.25f}, {100, 0.5f}, {300, 0.5f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(arrows.ArrowScale(c.distance), c.scale) << c.distance;
    }
}

// In a real fight, with the user's camera turned away from the arena, the arrows point at the nearest
// fighters it no longer sees: at most four, each on the inner frame in its slot's colour and sized by
// the fighter's distance.
class EnemyArrows : public RoundFixture {};

TEST_F(EnemyArrows, PointAtTheNearestFightersOutOfView) {
    // A seed whose fight keeps the walking user in play until fighters have left its view.
    engine::Random::InitState(3);
    ASSERT_NE(ToSecondFight(), nullptr);
    ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
    UIBattleHandler* hud = MainObject()->uiMgr->GetUIHandler<UIBattleHandler>(Framework::BattleUI);
    ASSERT_NE(hud, nullptr);
    UIEnemyArrowHandler* arrows = hud->arrows.get();
    ASSERT_NE(arrows, nullptr);
    ASSERT_FALSE(arrows->playerColersDic.empty());
    EXPECT_EQ(MainObject()->selfBattlePlayer->playerColor, arrows->roleColorsList.front());

    std::vector<engine::Ref<Role>> outOfView;
    ASSERT_GE(FramesUntil(
                  [&] {
                      MainObject()->cameraMng->GetOutMainViewRoles(outOfView);
                      return !outOfView.empty() && !arrows->showingArrowsDic.empty();
                  },
                  kRoundFrames, [](int frame) { HoldKeys(frame / 240 % 2 ? -1 : 1, frame / 120 % 2 ? 1 : -1); }),
              0)
        << "no fighter ever left the user's view";
    HoldKeys(0, 0);
    Frames(16);

    EXPECT_LE(arrows->showingArrowsDic.size(), 4u);
    for (const auto& [slot, arrow] : arrows->showingArrowsDic) {
        const glm::vec2 vp = arrow.targetVPPoint;
        const bool onSide = std::abs(vp.x - 0.05f) < 1e-3f || std::abs(vp.x - 0.95f) < 1e-3f ||
                            std::abs(vp.y - 0.05f) < 1e-3f || std::abs(vp.y - 0.95f) < 1e-3f;
        const bool within = vp.x > 0.049f && vp.x < 0.951f && vp.y > 0.049f && vp.y < 0.951f;
        EXPECT_TRUE(onSide && within) << "slot " << slot << " at " << vp.x << ", " << vp.y;
        engine::RectTransform* rect = arrow.arrowRectTrans.get();
        ASSERT_NE(rect, nullptr);
        EXPECT_TRUE(rect->gameObject()->activeInHierarchy());
        EXPECT_EQ(rect->gameObject()->GetComponent<engine::Image>()->color, arrows->playerColersDic.at(slot));
        EXPECT_GE(rect->transform()->localScale().x, arrows->minArrowScale);
        EXPECT_LE(rect->transform()->localScale().x, arrows->maxArrowScale);
    }

    // Wherever on the inner frame an arrow stands, at its largest and turned toward the user's
    PortraitScreen portrait;
    Frames(2);
    engine::RectTransform* arrow = arrows->showingArrowsDic.begin()->second.arrowRectTrans.get();
    const auto* holder = arrow->transform()->parent()->gameObject()->GetComponent<engine::RectTransform>();
    const engine::Rect window = holder->rect();
    const float inX[] = {arrows->arrowEdgeMinDisX, 0.5f, arrows->arrowEdgeMaxDisX};
    const float inY[] = {arrows->arrowEdgeMinDisY, 0.5f, arrows->arrowEdgeMaxDisY};
    for (float x : inX) {
        for (float y : inY) {
            if (x == 0.5f && y == 0.5f) {
                continue;
            }
            const glm::vec2 toUser = glm::vec2(0.5f) - glm::vec2(x, y);
            arrow->SetAnchoredPosition(MainObject()->cameraMng->ViewportToAnchorScreenPoint({x, y}));
            arrow->transform()->SetLocalRotation(
                glm::angleAxis(std::atan2(-toUser.x, toUser.y * window.height / window.width),
                               glm::vec3(0, 0, 1)));
            arrow->transform()->SetLocalScale(glm::vec3(arrows->maxArrowScale));
            for (const glm::vec3& corner : arrow->GetWorldCorners()) {
                const glm::vec3 local = holder->transform()->InverseTransformPoint(corner);
                EXPECT_TRUE(local.x >= window.min().x - 0.5f && local.x <= window.max().x + 0.5f &&
                            local.y >= window.min().y - 0.5f && local.y <= window.max().y + 0.5f)
                    << "an arrow at " << x << ", " << y << " reaches " << local.x << ", " << local.y;
            }
        }
    }
}

} // namespace
} // namespace Zor
