/*
 * Drops a physical hand onto blocks of different kinds and checks when it welds itself to what it
 * touches. A weld is a fixed joint on the hand, mirrored by the contact's isConnected and hasJoint
 * flags. It forms only with a body on the character layer that belongs to another character, holds
 * one body at a time, and ends when that body is destroyed.
 */
#include "tests/fighters/FighterFixture.h"

#include "fighters/ragdoll/dormant/HandContact.h"

#include "engine/physics/FixedJoint.h"
#include "engine/physics/SphereCollider.h"

#include "tests/engine/core/LogCapture.h"

#include <vector>

using namespace Zor;

namespace {

// A grabbing hand on a character of its own, falling onto what lies below it, over the shipped layers.
class HandContactTest : public FighterFixture {
protected:
    void SetUp() override {
        FighterFixture::SetUp();
        roleLayer = engine::LayerMask::NameToLayer(Const::RoleLayerMask);
        engine::GameObject* fighter = engine::GameObject::Create("Fighter");
        // The torso and the hand share the Fighter root, which makes the torso the hand's own
        // character.
        torso = Block(fighter->transform(), {0, 0, 0}, roleLayer, true)->GetComponent<engine::Rigidbody>();
        hand = engine::GameObject::Create("Hand", fighter->transform());
        hand->SetLayer(roleLayer);
        hand->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
        hand->AddComponent<engine::Rigidbody>();
        contact = hand->AddComponent<HandContact>();
    }

    // A block of the layer under parent at the position, with a kinematic body or none.
    static engine::GameObject* Block(engine::Transform* parent, const glm::vec3& position, int layer,
                                     bool withBody) {
        engine::GameObject* block = engine::GameObject::Create("Block", parent);
        block->SetLayer(layer);
        block->transform()->SetPosition(position);
        block->AddComponent<engine::BoxCollider>()->SetSize({2, 1, 2});
        if (withBody) {
            // A kinematic body stays in place when the hand lands on it.
            block->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        }
        return block;
    }
    // A body of another character's, on the character layer.
    engine::Rigidbody* OtherCharacter(const char* name, const glm::vec3& position) const {
        // Each character gets its own root, so its body has a different root from the hand's.
        engine::Transform* root = engine::GameObject::Create(name)->transform();
        return Block(root, position, roleLayer, true)->GetComponent<engine::Rigidbody>();
    }
    // Drops the hand from just above the top of the block at the position, for half a second.
    void DropHandOn(const glm::vec3& blockPosition) {
        // The block's top is 0.5 above its centre and the hand's radius is 0.25, so at 0.9 the
        // hand starts 0.15 clear of it. At 2 units a second it lands within about four frames.
        hand->transform()->SetPosition(blockPosition + glm::vec3(0, 0.9f, 0));
        // Setting the velocity anew discards what the previous drop left.
        hand->GetComponent<engine::Rigidbody>()->SetVelocity({0, -2, 0});
        Step(25);
    }
    std::vector<engine::FixedJoint*> Welds() const {
        std::vector<engine::FixedJoint*> welds;
        hand->GetComponents(welds);
        return welds;
    }

    int roleLayer = -1;
    engine::Rigidbody* torso = nullptr;
    engine::GameObject* hand = nullptr;
    HandContact* contact = nullptr;
};

TEST_F(HandContactTest, TheHandWeldsOnceToAnotherCharactersBodyOnly) {
    LogCapture log;
    struct Case {
        const char* name;
        glm::vec3 block;
        const char* layer;
        bool withBody;
    };
    // Each case lacks one condition for a weld: the layer and the body, the layer alone, or the
    // body alone. The blocks are 2 wide and at least 10 apart, so earlier ones do not interfere.
    for (const Case& c : {Case{"the ground", {10, 0, 0}, Const::GroundLayerMask, false},
                          Case{"a loose body", {20, 0, 0}, "Default", true},
                          Case{"a character-layer collider without a body", {40, 0, 0}, Const::RoleLayerMask,
                               false}}) {
        Block(nullptr, c.block, engine::LayerMask::NameToLayer(c.layer), c.withBody);
        DropHandOn(c.block);
        EXPECT_FALSE(contact->isConnected) << c.name;
        EXPECT_TRUE(Welds().empty()) << c.name;
    }
    // Layer and body both qualify here; only the shared character rules the weld out.
    DropHandOn(torso->transform()->position());
    EXPECT_FALSE(contact->isConnected) << "its own character's body";
    EXPECT_TRUE(Welds().empty()) << "its own character's body";

    engine::Rigidbody* other = OtherCharacter("Other", {30, 0, 0});
    DropHandOn(other->transform()->position());
    ASSERT_TRUE(contact->isConnected);
    EXPECT_TRUE(contact->hasJoint);
    // Stops the test before front() could be called on an empty list.
    ASSERT_EQ(Welds().size(), 1u);
    EXPECT_EQ(Welds().front()->connectedBody(), other);

    // A second character pushed into the welded hand is not held as well.
    OtherCharacter("Third", hand->transform()->position());
    Step(5);
    ASSERT_EQ(Welds().size(), 1u);
    EXPECT_EQ(Welds().front()->connectedBody(), other);
    // The message is evaluated only when the check fails, so front() is not reached while the log
    // is empty.
    EXPECT_TRUE(log.lines.empty()) << "contacts are no errors: " << log.lines.front();
}

TEST_F(HandContactTest, TheHandLetsGoOnceTheHeldBodyIsGone) {
    engine::Rigidbody* other = OtherCharacter("Other", {30, 0, 0});
    DropHandOn(other->transform()->position());
    ASSERT_TRUE(contact->isConnected);
    // Destroying the root takes the whole character away, including the body at the joint's other
    // end.
    engine::Destroy(other->gameObject()->transform()->root()->gameObject());
    // The frames let the removal take effect and the hand respond to it.
    Step(2);
    EXPECT_FALSE(contact->isConnected);
    EXPECT_FALSE(contact->hasJoint);
    EXPECT_TRUE(Welds().empty());
}

} // namespace
