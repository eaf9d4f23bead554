/*
 * Steps a fight with a god hand in it and checks when nearby scenery turns see-through and when it
 * is solid again. Props are placed relative to the hand's touch part or the character's root
 * before time runs, and named child parts are then tested for their look.
 */
#include "GodHandFixture.h"

using Zor::GodHand;
using Zor::GodHandType;

namespace {

class SeeThroughTest : public GodHandFixture {
protected:
    // Where a prop stands 4 units to the side of the hand's touch part, square to the push.
    static glm::vec3 BesideTouch(const GodHand& hand) {
        const glm::vec3 touch = hand.touchObj->transform()->position();
        // The cross product with up gives a level direction at right angles to the push: a push of
        // (1, 0, 0) gives (0, 0, 1), so the prop stands at z + 4. The push needs a level part, as
        // a vertical one leaves a zero vector to normalize.
        const glm::vec3 side = glm::normalize(glm::cross(hand.randomDir, glm::vec3(0, 1, 0)));
        return {touch.x + side.x * 4, 0, touch.z + side.z * 4};
    }
};

TEST_F(SeeThroughTest, ATreeNearABounceFadesWithinAFifthOfASecondAndComesBackWhenTheHandIsGone) {
    GodHand* hand = CallHand(GodHandType::addFroce);
    ASSERT_NE(hand, nullptr);
    engine::GameObject* tree = Prop("Tree", BesideTouch(*hand));
    engine::GameObject* rock = Prop("Rock", BesideTouch(*hand) + glm::vec3(0, 0, 14));
    ASSERT_TRUE(tree && rock);
    // The two runs lie either side of 0.2 seconds: the tree must be solid at 0.18 and faded at
    // 0.24.
    Run(0.18f);
    EXPECT_TRUE(Opaque(tree, "Trunk")) << "not checked yet";
    Run(0.06f);
    EXPECT_TRUE(SeeThrough(tree, "Trunk"));
    EXPECT_TRUE(Opaque(rock, "Boulder")) << "too far";
    RunUntilHandsGone(3);
    ASSERT_TRUE(Hands().empty());
    EXPECT_TRUE(Opaque(tree, "Trunk"));
}

TEST_F(SeeThroughTest, ScenerySeenThroughWhileTheCharacterIsTakenIsOpaqueAgainOnceTheLiftCarriedItAway) {
    engine::GameObject* tree = Prop("Tree", RootPos() * glm::vec3(1, 0, 1) + glm::vec3(0, 0, 4));
    engine::GameObject* rock = Prop("Rock", RootPos() * glm::vec3(1, 0, 1) + glm::vec3(-1, 0, -4));
    // Not tagged as tree or rock scenery: a plain wall stays as it is.
    engine::GameObject* wall = Prop("Rock", RootPos() * glm::vec3(1, 0, 1) + glm::vec3(-4, 0, 0));
    ASSERT_TRUE(tree && rock && wall);
    // The wall stands 4 units off, nearer than the rock at about 4.1, so distance cannot explain
    // why it stays opaque.
    Child(wall, "Boulder")->tag = "Untagged";
    GodHand* hand = CallHand(GodHandType::moveUp);
    ASSERT_NE(hand, nullptr);
    RunUntil(*hand, GodHand::State::grabTarget, 4);
    Run(1.1f);
    ASSERT_TRUE(hand->grabbing);
    EXPECT_TRUE(SeeThrough(tree, "Trunk"));
    EXPECT_TRUE(SeeThrough(rock, "Boulder"));
    EXPECT_TRUE(SeeThrough(rock, "Stone"));
    EXPECT_TRUE(Opaque(wall, "Boulder"));
    RunUntil(*hand, GodHand::State::loose, 2);
    Run(0.3f);
    ASSERT_EQ(Hands().size(), 1u) << "the hand is still there, only far";
    EXPECT_TRUE(Opaque(tree, "Trunk"));
    EXPECT_TRUE(Opaque(rock, "Boulder"));
}

} // namespace
