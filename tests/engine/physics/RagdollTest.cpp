/*
 * Exercises the shipped ragdoll prefab in the test arena: its bones and joints, whether its joint
 * drives keep it upright, and whether a simulation repeats exactly. SetUp loads the settings and
 * the arena, and each test then spawns its own ragdolls. Poses are read from the bodies
 * themselves, not from their transforms.
 */
#include "PhysicsFixture.h"

#include "engine/physics/ConfigurableJoint.h"

#include <vector>

using namespace engine;

namespace {

class RagdollTest : public PhysicsFixture {
protected:
    // The base SetUp clears the world and the layer names, so both loads must follow it. If either
    // load fails an assertion, the test body is not run.
    void SetUp() override {
        PhysicsFixture::SetUp();
        LoadGameSettings();
        LoadArena();
    }
    static float RootHeight(GameObject* ragdoll) { return ragdoll->transform()->Find("Root")->position().y; }
    static std::vector<ConfigurableJoint*> Joints(GameObject* ragdoll) {
        std::vector<ConfigurableJoint*> joints;
        ragdoll->GetComponentsInChildren(joints);
        return joints;
    }
    // Every bone's world position and rotation, in hierarchy order.
    static std::vector<float> Pose(GameObject* ragdoll) {
        // Seven floats for each body, so a ragdoll of 17 bones gives 119 values.
        std::vector<Rigidbody*> bodies;
        ragdoll->GetComponentsInChildren(bodies);
        std::vector<float> pose;
        for (Rigidbody* body : bodies) {
            glm::vec3 p = body->position();
            glm::quat q = body->rotation();
            pose.insert(pose.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return pose;
    }
};

TEST_F(RagdollTest, PrefabHasSeventeenDrivenBones) {
    GameObject* ragdoll = SpawnRagdoll({0, 0.02f, 0});
    ASSERT_NE(ragdoll, nullptr);
    std::vector<Rigidbody*> bodies;
    ragdoll->GetComponentsInChildren(bodies);
    EXPECT_EQ(bodies.size(), 17u);
    EXPECT_EQ(Joints(ragdoll).size(), 17u);
    Step();
    for (ConfigurableJoint* joint : Joints(ragdoll)) {
        EXPECT_NE(joint->nativeConstraint(), nullptr) << joint->gameObject()->name;
    }
}

TEST_F(RagdollTest, StandsForTenSecondsAndFallsWhenTheDrivesAreCut) {
    GameObject* ragdoll = SpawnRagdoll({0, 0.02f, 0});
    ASSERT_NE(ragdoll, nullptr);
    // Taken before the first step, so the allowed sag of 0.3 is measured from the spawn pose.
    const float standing = RootHeight(ragdoll);
    for (int second = 0; second < 10; ++second) {
        Step(50);
        ASSERT_GT(RootHeight(ragdoll), standing - 0.3f) << "after " << second + 1 << " s";
    }
    GameObject* head = ragdoll->transform()->Find("Root/Body/Neck1/Neck2/Head")->gameObject();
    EXPECT_GT(head->transform()->position().y, 3.6f);
    // An empty drive takes away what holds each joint in its pose. The 150 steps that follow give
    // the ragdoll three seconds to collapse.
    for (ConfigurableJoint* joint : Joints(ragdoll)) {
        joint->slerpDrive = {};
    }
    Step(150);
    EXPECT_LT(RootHeight(ragdoll), 1.2f);
}

TEST_F(RagdollTest, TwoRunsGiveBitIdenticalPoses) {
    // Calling SetUp again rebuilds world and arena, so the second run starts from the same state
    // as the first and inherits nothing from it.
    auto run = [this] {
        SetUp();
        GameObject* first = SpawnRagdoll({0, 0.02f, 0});
        GameObject* second = SpawnRagdoll({1.5f, 0.02f, 0.3f});
        Step(30);
        // The push comes after 0.6 s of standing and is followed by 2.4 s of motion, so falling
        // and contacts are compared as well as rest.
        first->transform()->Find("Root")->gameObject()->GetComponent<Rigidbody>()->AddForce(
            {400, 0, 0}, ForceMode::Impulse);
        Step(120);
        std::vector<float> pose = Pose(first);
        std::vector<float> other = Pose(second);
        pose.insert(pose.end(), other.begin(), other.end());
        return pose;
    };
    const std::vector<float> a = run();
    const std::vector<float> b = run();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared exactly, since a tolerance would let small differences between the runs pass
        // unnoticed.
        ASSERT_EQ(a[i], b[i]) << "value " << i;
    }
}

} // namespace
