/*
 * Checks what a fighter shows of its state: the star row for hit points, the trails for dropping
 * in and walking, and the ring for super-skill energy. Each test spawns its own fighter, changes
 * it through a field or a call, and reads the resulting active flags, image fills or texture
 * offset. The table-driven tests reuse one fighter from row to row, so the order of their rows is
 * part of what they check.
 */
#include "tests/fighters/visuals/VisualsFixture.h"

#include "fighters/role/AttackInfo.h"
#include "fighters/role/RoleBottom.h"
#include "fighters/role/RoleView.h"

#include "engine/render/assets/Material.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Image.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Zor;

namespace {

class RoleViewTest : public VisualsFixture {
protected:
    void SetUp() override {
        VisualsFixture::SetUp();
        role = SpawnTemplate({0, 20, 0});
        ASSERT_TRUE(role && role->rView && role->rBottom);
        view = role->rView.get();
    }

    // The fill of every star shown, left to right.
    std::vector<float> ShownStars() const {
        std::vector<float> fills;
        for (const engine::Ref<engine::Image>& star : view->startImgsList) {
            // Stars no longer needed stay in the list but inactive, so the list's size says
            // nothing about how many are visible.
            if (star && star->gameObject()->activeSelf()) {
                fills.push_back(star->fillAmount);
            }
        }
        return fills;
    }
    // A missing object counts as not shown, so tests that expect true or false both assert
    // beforehand that the trails exist.
    static bool Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

    Role* role = nullptr;
    RoleView* view = nullptr;
};

TEST_F(RoleViewTest, TheTemplateRowHoldsAHiddenStarToCopy) {
    ASSERT_TRUE(view->starsParent && view->starTemplate);
    EXPECT_EQ(view->starTemplate->transform()->parent(), view->starsParent.get());
    EXPECT_FALSE(view->starTemplate->activeSelf());
    // The fill of a star is set on its Image, so a template without one would give copies that
    // cannot show a part.
    ASSERT_NE(view->starTemplate->GetComponent<engine::Image>(), nullptr);
}

TEST_F(RoleViewTest, OneStarPerFourHitPointsTheLastFilledByTheRest) {
    // In order on one character, so each row starts from the stars the one before left.
    const struct {
        int hp;
        std::vector<float> fills;
    } cases[] = {
        {9, {1, 1, 0.25f}},
        {8, {1, 1}},
        {0, {}},
        {14, {1, 1, 1, 0.5f}},
        {3, {0.75f}},
        {4, {1}},
    };
    for (const auto& c : cases) {
        // Writing the field directly does not redraw the row, hence the explicit UpdateStars.
        role->curHP = c.hp;
        view->UpdateStars();
        EXPECT_EQ(ShownStars(), c.fills) << c.hp << " hit points";
    }
    // 14 hit points needed the most, four stars; the rows after it show one, yet the list keeps
    // all four.
    EXPECT_EQ(view->startImgsList.size(), 4u) << "stars are made once and hidden when not needed";
}

TEST_F(RoleViewTest, TheStarsShowTheFullHitPointsAtGameStartAndAgainWhenHit) {
    role->OnGameStart();
    EXPECT_EQ(ShownStars(), (std::vector<float>{1, 1, 1})) << "the alpaca's 12 hit points";

    // Set by hand before the hit, which is given no damage here, so the new row shows that OnBeHit
    // redraws from curHP: 5 is one star and a quarter.
    role->curHP = 5;
    AttackInfo hit;
    hit.victim = role;
    hit.hitTime = 0.5f;
    role->OnBeHit(hit, false);
    EXPECT_EQ(ShownStars(), (std::vector<float>{1, 0.25f}));
}

TEST_F(RoleViewTest, TheGoldTrailShowsWhileDroppingInAndTheWalkingOneAfterLanding) {
    ASSERT_TRUE(view->goldTrail && view->moveTrail);
    // Each row starts from the trails the row before left. The first runs nothing and checks the
    // StartLeafing made ahead of the loop.
    const struct {
        const char* step;
        void (*run)(Role&);
        bool gold, move;
    } cases[] = {
        {"set up", [](Role&) {}, true, false},
        {"landed", [](Role& r) { r.EndLeafing(); }, false, true},
        {"dropping in again", [](Role& r) { r.StartLeafing(); }, true, false},
        {"on display", [](Role& r) { r.rView->SetTrailState(ETrailState::None); }, false, false},
        {"walking", [](Role& r) { r.rView->SetTrailState(ETrailState::Move); }, false, true},
    };
    role->StartLeafing();
    for (const auto& c : cases) {
        c.run(*role);
        EXPECT_EQ(Shown(view->goldTrail), c.gold) << c.step;
        EXPECT_EQ(Shown(view->moveTrail), c.move) << c.step;
    }
}

TEST_F(RoleViewTest, TheSuperSkillRingFillsWithEnergyAndStartsHidden) {
    RoleBottom* bottom = role->rBottom.get();
    ASSERT_TRUE(bottom->bigMoveEft && bottom->bigMoveProcessBar);
    EXPECT_FALSE(bottom->bigMoveEft->activeSelf());
    EXPECT_EQ(bottom->bigMoveEft->transform()->parent(), bottom->transform());
    EXPECT_EQ(bottom->bigMoveEft->transform()->localPosition(), glm::vec3(0, 0.5f, 0));

    role->realControll = true;
    role->OnGameStart();
    EXPECT_EQ(bottom->bigMoveProcessBar->material()->mainTextureOffset(), glm::vec2(-1, 0)) << "empty";
    // Given as a share of the maximum, so the expected offset does not depend on how much energy
    // this fighter can hold.
    role->AddEnergy(0.3f * role->maxEnergy(), true);
    const glm::vec2 offset = bottom->bigMoveProcessBar->material()->mainTextureOffset();
    // The offset starts at -1 when empty and moves up by the filled share: -1 + 0.3 = -0.7.
    EXPECT_FLOAT_EQ(offset.x, -0.7f);
    EXPECT_FLOAT_EQ(offset.y, 0);
}

} // namespace
