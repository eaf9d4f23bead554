#include "GodHandFixture.h"

#include "framework/util/MathUtil.h"

#include <glm/geometric.hpp>

using Zor::GodHand;
using Zor::GodHandType;

namespace {

class GodHandBounceTest : public GodHandFixture {
protected:
    // Flat distance from the arena's centre.
    float CentreDistance() const {
        const glm::vec3 root = RootPos();
        return glm::length(glm::vec2(root.x - kMapCenter.x, root.z - kMapCenter.z));
    }
    // The character is bounced and left to come to rest; the flat distance its root went.
    float Bounce() {
        const glm::vec3 before = RootPos();
        EXPECT_NE(CallHand(GodHandType::addFroce), nullptr);
        Run(4);
        const glm::vec3 moved = RootPos() - before;
        return glm::length(glm::vec2(moved.x, moved.z));
    }
};

// The bounce frees a character stuck on a spot; it does not throw it across the arena.
TEST_F(GodHandBounceTest, ABounceOnOpenGroundMovesTheFighterAFewUnits) {
    const float moved = Bounce();
    EXPECT_GT(moved, 1) << "it gets off the spot";
    EXPECT_LT(moved, 4) << "a few units at most";
}

// Fighters stuck one unit inside the edge, all around the arena: every bounce sends its fighter back
// in (within 60 degrees of the way to the centre), and none goes over the edge.
TEST_F(GodHandBounceTest, ABounceAtTheEdgeKeepsTheFighterOnTheArena) {
    main->mapMng->radius = glm::length(kMapCenter - standingRoot) + 1;
    const float radius = main->mapMng->radius;
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(static_cast<uint32_t>(seed));
        const glm::vec3 inward =
            Framework::MathUtil::Normalize(Framework::MathUtil::ClearY(kMapCenter - RootPos()));
        GodHand* hand = CallHand(GodHandType::addFroce);
        ASSERT_NE(hand, nullptr);
        EXPECT_GE(glm::dot(hand->randomDir, inward), 0.5f - 1e-4f) << "pushed back into the arena";
        EXPECT_NEAR(glm::length(hand->randomDir), 1, 1e-5f);
        EXPECT_EQ(hand->randomDir.y, 0);
        Run(4);
        EXPECT_LT(CentreDistance(), radius) << "still on the arena";
        // The next fighter stands where this one stood.
        role->apr->SetPosition(standingRoot);
        role->apr->SetAllVelocityZero();
        Run(0.5f);
    }
}

// Without an arena the bounce still goes somewhere, in any direction.
TEST_F(GodHandBounceTest, WithoutAnArenaTheBounceTakesAnyDirection) {
    main->mapMng = nullptr;
    GodHand* hand = CallHand(GodHandType::addFroce);
    ASSERT_NE(hand, nullptr);
    EXPECT_NEAR(glm::length(hand->randomDir), 1, 1e-5f);
    EXPECT_EQ(hand->randomDir.y, 0);
}

} // namespace
