#include "tests/fighters/scenery/SceneryFixture.h"

#include "fighters/hazards/CommonHitItem.h"
#include "fighters/hazards/RolePushObj.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/util/MathUtil.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactPoint.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <span>

using namespace Zor;

namespace {

// The shipped bumper post and launch pad, and free-falling fighters of the test ragdoll whose contacts
// are handed to them by the test.
class HazardTest : public SceneryFixture {
protected:
    void SetUp() override {
        SceneryFixture::SetUp();
        bumper = SpawnEnv("BumperPost", {0, 0, 0})->GetComponent<CommonHitItem>();
        pad = SpawnEnv("LaunchPad", {10, 0, 0})->GetComponent<RolePushObj>();
        ASSERT_TRUE(bumper && pad);
    }

    static engine::Rigidbody* RootBody(const Role& role) { return role.apr->Root->GetComponent<engine::Rigidbody>(); }
    static engine::Collider* BodyCollider(const Role& role) {
        return Child(role.gameObject(), "Root/Body")->GetComponent<engine::Collider>();
    }
    // The velocity the root bone gains from a touch of the bumper at that point.
    glm::vec3 Bump(Role& role, engine::Collider* collider, const glm::vec3& point) {
        engine::ContactPoint contact;
        contact.point = point;
        contact.otherCollider = collider;
        engine::Collision collision;
        collision.collider = collider;
        collision.contacts = std::span<const engine::ContactPoint>(&contact, 1);
        const glm::vec3 before = RootBody(role)->velocity();
        bumper->OnCollisionEnter(collision);
        return RootBody(role)->velocity() - before;
    }
    glm::vec3 Bump(Role& role) { return Bump(role, BodyCollider(role), RootPosition(role) + glm::vec3(1, 0, 0)); }
    // The velocity the root bone gains from entering the launch pad.
    glm::vec3 Enter(Role& role) {
        const glm::vec3 before = RootBody(role)->velocity();
        pad->OnTriggerEnter(BodyCollider(role));
        return RootBody(role)->velocity() - before;
    }
    static glm::vec3 RootPosition(const Role& role) { return role.rCurPosRoot->position(); }
    static bool Pushed(const glm::vec3& gain) { return glm::length(gain) > 0.1f; }

    CommonHitItem* bumper = nullptr;
    RolePushObj* pad = nullptr;
};

// The direction of a bump: 45 degrees up and away from the touching point with the shipped ratio, and
// straight up when the touch is right under the root, where there is no side to push away from.
TEST_F(HazardTest, ABumpGoesUpAndAwayFromTheTouchingPoint) {
    struct Case {
        const char* name;
        glm::vec3 offset;
        glm::vec3 dir;
    };
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {"touched on its right", {1, 0.3f, 0}, {-d, d, 0}},
        {"touched in front", {0, -0.5f, 1}, {0, d, -d}},
        {"touched right under the root", {0, -1, 0}, {0, 1, 0}},
    };
    ASSERT_FLOAT_EQ(bumper->forwardRatio, 0.5f);
    float x = -10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Role* role = SpawnFighter({x, 3, 10});
        x -= 3;
        const glm::vec3 gain = Bump(*role, BodyCollider(*role), RootPosition(*role) + c.offset);
        ASSERT_TRUE(Pushed(gain));
        ExpectNear(glm::normalize(gain), c.dir);
    }
}

// A fighter resting on the bumper is bumped again only on a contact after 0.2 s; two fighters touching
// it together are both bumped.
TEST_F(HazardTest, TheBumperPushesEachFighterOncePerInterval) {
    Role* first = SpawnFighter({-10, 3, 10});
    Role* second = SpawnFighter({-14, 3, 10});
    EXPECT_TRUE(Pushed(Bump(*first)));
    EXPECT_TRUE(Pushed(Bump(*second))) << "two fighters at once";
    EXPECT_FALSE(Pushed(Bump(*first)));
    StepSeconds(0.1f);
    EXPECT_FALSE(Pushed(Bump(*first)));
    StepSeconds(0.14f);
    EXPECT_TRUE(Pushed(Bump(*first))) << "a new contact after the interval";
    EXPECT_TRUE(Pushed(Bump(*second)));
}

// A fighter inside the pad is thrown again only when it enters anew after 1 s, steeply up along its
// own facing whichever way it came.
TEST_F(HazardTest, TheLaunchPadThrowsAlongTheFacingOncePerSecond) {
    Role* role = SpawnFighter({-10, 3, 10});
    const glm::vec3 facing = glm::normalize(Framework::MathUtil::ClearY(role->rCurPosRoot->forward()));
    const glm::vec3 gain = Enter(*role);
    ASSERT_TRUE(Pushed(gain));
    ExpectNear(glm::normalize(gain), glm::normalize(glm::vec3(0, 1, 0) + facing * 0.5f));
    EXPECT_NEAR(glm::degrees(std::asin(glm::normalize(gain).y)), 63.4f, 0.5f);
    StepSeconds(0.5f);
    EXPECT_FALSE(Pushed(Enter(*role)));
    StepSeconds(0.54f);
    EXPECT_TRUE(Pushed(Enter(*role)));
}

// Only fighters' colliders on the character layer count: a weapon they carry, the floor or an object
// with no character are ignored and leave no entry.
TEST_F(HazardTest, CollidersOffTheCharacterLayerAreIgnored) {
    Role* role = SpawnFighter({-10, 3, 10});
    engine::GameObject* carried = engine::GameObject::Create("Carried", role->transform());
    carried->SetLayer(engine::LayerMask::NameToLayer("Item"));
    auto* item = carried->AddComponent<engine::BoxCollider>();
    engine::GameObject* loose = engine::GameObject::Create("Loose");
    loose->SetLayer(engine::LayerMask::NameToLayer("Role"));
    auto* stray = loose->AddComponent<engine::BoxCollider>();
    for (engine::Collider* collider : {static_cast<engine::Collider*>(item), floor->GetComponent<engine::Collider>(),
                                       static_cast<engine::Collider*>(stray)}) {
        SCOPED_TRACE(collider->gameObject()->name);
        EXPECT_FALSE(Pushed(Bump(*role, collider, RootPosition(*role) + glm::vec3(1, 0, 0))));
        pad->OnTriggerEnter(collider);
    }
    EXPECT_TRUE(bumper->pushedDatas.empty());
    EXPECT_TRUE(pad->pushedDatas.empty());
}

// Destroying the hazards while fighters wait out their intervals ends those countdowns with them.
TEST_F(HazardTest, DestroyingAHazardEndsItsPendingCountdowns) {
    Role* role = SpawnFighter({-10, 3, 10});
    Bump(*role);
    Enter(*role);
    ASSERT_EQ(bumper->pushedDatas.size(), 1u);
    ASSERT_EQ(pad->pushedDatas.size(), 1u);
    const int bumperIdx = bumper->pushedDatas.front().cdIdx;
    const int padIdx = pad->pushedDatas.front().cdIdx;
    Framework::CountdownHelper* countdowns = Main::Countdowns();
    Step();
    ASSERT_NE(countdowns->GetData(bumperIdx), nullptr);
    ASSERT_NE(countdowns->GetData(padIdx), nullptr);
    engine::Destroy(bumper->gameObject());
    engine::Destroy(pad->gameObject());
    // Destroyed at the end of this frame; the countdowns leave at the next pass.
    Step(2);
    EXPECT_EQ(countdowns->GetData(bumperIdx), nullptr);
    EXPECT_EQ(countdowns->GetData(padIdx), nullptr);
}

// The shipped bumper meets a fighter that falls against it through the physics world, and bounces it.
TEST_F(HazardTest, AFighterFallingAgainstTheBumperIsBounced) {
    Role* role = SpawnFighter({0.55f, 0.9f, 0});
    bool bounced = false;
    for (int i = 0; i < 60 && !bounced; ++i) {
        Step();
        bounced = !bumper->pushedDatas.empty();
    }
    EXPECT_TRUE(bounced);
    EXPECT_EQ(bumper->pushedDatas.front().role.get(), role);
}

} // namespace
