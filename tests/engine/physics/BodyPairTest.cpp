#include "PhysicsFixture.h"

#include "engine/scene/Behaviour.h"

#include <string>

using namespace engine;

namespace {

// Counts the times a collider of that name enters its object's trigger.
class TriggerCounter : public Behaviour {
public:
    std::string watched;
    int enters = 0;
    void OnTriggerEnter(Collider* other) override { enters += other->gameObject()->name == watched; }
};

// A crate resting on a second crate on the floor: what a pair of bodies set apart does.
class BodyPairTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Floor();
        lower = Box("Lower", {0, 0.5f, 0}, {2, 1, 2}, 1);
        upper = Box("Upper", {0, 1.5f, 0}, {1, 1, 1}, 1);
    }
    Rigidbody& Body(GameObject* object) { return *object->GetComponent<Rigidbody>(); }
    float UpperHeight() const { return upper->transform()->position().y; }

    GameObject* lower = nullptr;
    GameObject* upper = nullptr;
};

TEST_F(BodyPairTest, BodiesSetApartPassThroughEachOtherButNotTheRest) {
    Step(10);
    ASSERT_NEAR(UpperHeight(), 1.5f, 0.05f) << "resting on the lower crate";

    // Set apart while touching: the contact they already have goes too.
    Physics::IgnoreCollision(Body(upper), Body(lower));
    EXPECT_TRUE(Physics::GetIgnoreCollision(Body(lower), Body(upper)));
    Step(50);
    EXPECT_NEAR(UpperHeight(), 0.5f, 0.05f) << "through the lower crate onto the floor";
    EXPECT_NEAR(lower->transform()->position().y, 0.5f, 0.05f);

    // Together again, the upper crate dropped from above lands on the lower one.
    Physics::IgnoreCollision(Body(lower), Body(upper), false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(Body(upper), Body(lower)));
    upper->transform()->SetPosition({0, 3, 0});
    Step(60);
    EXPECT_NEAR(UpperHeight(), 1.5f, 0.05f);
}

TEST_F(BodyPairTest, TriggersOfBodiesSetApartStillNoticeEachOther) {
    GameObject* sensor = GameObject::Create("Sensor", lower->transform());
    sensor->transform()->SetLocalPosition({0, 0, 0});
    sensor->AddComponent<BoxCollider>()->SetSize({2.2f, 1.2f, 2.2f});
    sensor->GetComponent<Collider>()->SetIsTrigger(true);
    auto* counter = sensor->AddComponent<TriggerCounter>();
    counter->watched = "Upper";
    Physics::IgnoreCollision(Body(upper), Body(lower));
    upper->transform()->SetPosition({0, 4, 0});
    Step(60);
    EXPECT_NEAR(UpperHeight(), 0.5f, 0.05f) << "fell through";
    EXPECT_EQ(counter->enters, 1) << "and the lower crate's trigger saw it pass";
}

} // namespace
