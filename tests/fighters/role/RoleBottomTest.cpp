/*
 * Exercises the marker that hangs below a character: the energy ring, the big-move effect and the
 * objects parked on it. Each test starts from an emptied engine scene holding a bare object with
 * the marker as its child. No Role is involved, so the tests hand the marker its ring, effect and
 * parked objects and call its methods directly.
 */
#include "fighters/role/RoleBottom.h"

#include "engine/render/assets/Material.h"
#include "engine/render/components/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

namespace Zor {
namespace {

class RoleBottomTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        character = engine::GameObject::Create("Fighter");
        bottom = engine::GameObject::Create("RoleBottom", character->transform())->AddComponent<RoleBottom>();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    // The scene owns both objects; the reset in TearDown destroys them, so a test must not delete
    // them.
    engine::GameObject* character = nullptr;
    RoleBottom* bottom = nullptr;
};

TEST_F(RoleBottomTest, TheRingShowsTheEnergyFractionByItsTextureOffset) {
    // No ring is assigned yet, and the call has to cope with that.
    bottom->UpdateBigMoveScale(0.5f);
    engine::GameObject* ring = engine::GameObject::Create("jindu", bottom->transform());
    bottom->bigMoveProcessBar = ring->AddComponent<engine::ParticleSystem>();
    bottom->UpdateBigMoveScale(0.3f);
    const glm::vec2 offset = bottom->bigMoveProcessBar->material()->mainTextureOffset();
    // The offset is the fraction minus one: 0.3 - 1 = -0.7.
    EXPECT_FLOAT_EQ(offset.x, -0.7f);
    EXPECT_FLOAT_EQ(offset.y, 0);
}

TEST_F(RoleBottomTest, TheEffectIsShownAndHiddenWhenThereIsOne) {
    bottom->SetBigMoveEftActive(true);
    bottom->bigMoveEft = engine::GameObject::Create("Jindutiao", bottom->transform());
    bottom->SetBigMoveEftActive(false);
    EXPECT_FALSE(bottom->bigMoveEft->activeSelf());
    bottom->SetBigMoveEftActive(true);
    EXPECT_TRUE(bottom->bigMoveEft->activeSelf());
}

TEST_F(RoleBottomTest, ParkedObjectsKeepTheirPoseGoBackToTheCharacterAndAreClearedOnce) {
    bottom->transform()->SetPosition({2, 0, 3});
    engine::GameObject* ball = engine::GameObject::Create("Ball");
    ball->transform()->SetPosition({2, 1, 3});
    engine::GameObject* hat = engine::GameObject::Create("Hat");
    bottom->AddChild(ball);
    bottom->AddChild(hat);
    EXPECT_EQ(ball->transform()->parent(), bottom->transform());
    EXPECT_EQ(ball->transform()->position(), glm::vec3(2, 1, 3));

    bottom->RemoveChild(hat);
    EXPECT_EQ(hat->transform()->parent(), character->transform());
    // A Ref turns false once its object is destroyed, so both can still be asked after Clear, when
    // a raw pointer to the ball would dangle.
    const engine::Ref<engine::GameObject> parked(ball);
    const engine::Ref<engine::GameObject> removed(hat);
    bottom->Clear();
    engine::Runtime::Get().Frame(1.0f / 60);
    // The ball is gone by now, so a second Clear must not reach for it again.
    bottom->Clear();
    engine::Runtime::Get().Frame(1.0f / 60);
    EXPECT_FALSE(parked);
    EXPECT_TRUE(removed) << "a removed object is no longer the marker's";
    EXPECT_TRUE(bottom->_childrenList.empty());
}

} // namespace
} // namespace Zor
