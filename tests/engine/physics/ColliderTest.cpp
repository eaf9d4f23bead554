/*
 * Checks the shapes colliders give to bodies, and the layer rules that decide which of them meet.
 * Tests build a small scene, step the world and compare rays, centres of mass and resting heights
 * with values worked out from the geometry. The fixture's floor has its surface at height 0, so a
 * unit box at rest has its centre at 0.5.
 */
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;

namespace {

class ColliderTest : public PhysicsFixture {
protected:
    // Looks straight down from the given point. A miss gives -1000, far from the heights expected
    // here, so the comparison fails plainly.
    static float GroundHeightAt(const glm::vec3& from) {
        RaycastHit hit;
        return Physics::Raycast(from, {0, -1, 0}, &hit) ? hit.point.y : -1000;
    }
};

TEST_F(ColliderTest, CollidersBelowABodyFormOneCompound) {
    Floor();
    GameObject* dumbbell = GameObject::Create("Dumbbell");
    dumbbell->transform()->SetPosition({0, 3, 0});
    auto* body = dumbbell->AddComponent<Rigidbody>();
    body->SetMass(4);
    GameObject* left = Box("Left", {-1, 3, 0}, {1, 1, 1});
    GameObject* right = Box("Right", {2, 3, 0}, {1, 1, 1});
    // Parenting keeps the world positions, so the parts stay at x = -1 and x = 2 and their common
    // centre lies at (-1 + 2) / 2 = 0.5.
    left->transform()->SetParent(dumbbell->transform());
    right->transform()->SetParent(dumbbell->transform());
    Step();
    EXPECT_EQ(left->GetComponent<Collider>()->attachedRigidbody(), body);
    EXPECT_EQ(right->GetComponent<Collider>()->attachedRigidbody(), body);
    // Equal parts share the mass equally, so the centre of mass lies between them.
    EXPECT_NEAR(body->worldCenterOfMass().x, 0.5f, 1e-4f);
    Step(100);
    // Both ends land at the same height because the pair falls as one level body.
    EXPECT_NEAR(left->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(right->transform()->position().y, 0.5f, 0.05f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, &hit));
    // The hit names the part that was struck as the collider, but the compound's body and its
    // object as the owner.
    EXPECT_EQ(hit.collider, right->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.gameObject, dumbbell);
}

TEST_F(ColliderTest, RemovingAPartRebuildsTheCompound) {
    GameObject* holder = Box("Holder", {0, 0, 0}, {1, 1, 1}, 1);
    // Without gravity the holder stays put, so the readings change only through the removed part.
    holder->GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* part = Box("Part", {3, 0, 0}, {1, 1, 1});
    part->transform()->SetParent(holder->transform());
    Step();
    // Two equal parts at 0 and 3 balance at 1.5.
    EXPECT_NEAR(holder->GetComponent<Rigidbody>()->worldCenterOfMass().x, 1.5f, 1e-4f);
    Destroy(part);
    Step(2);
    EXPECT_NEAR(holder->GetComponent<Rigidbody>()->worldCenterOfMass().x, 0, 1e-4f);
    // The centre of mass alone wouldn't show that the shape has gone too, so its former place is
    // tested as well.
    EXPECT_FALSE(Physics::CheckSphere({3, 0, 0}, 0.2f));
}

TEST_F(ColliderTest, SizeFollowsTheTransformScale) {
    GameObject* pillar = Box("Pillar", {0, 0.5f, 0}, {1, 1, 1});
    EXPECT_NEAR(GroundHeightAt({0, 10, 0}), 1, 1e-4f);
    // Scaling works about the centre: half of the height 4 above 0.5 puts the top at 2.5.
    pillar->transform()->SetLocalScale({1, 4, 1});
    Step();
    EXPECT_NEAR(GroundHeightAt({0, 10, 0}), 2.5f, 1e-4f);

    Floor();
    GameObject* ball = Ball("Ball", {5, 1, 0}, 0.5f, 1);
    Step(50);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
    // The ball already lies on the floor, so doubling its radius to 1 makes it overlap. It has to
    // be pushed up until its centre is at 1.
    ball->transform()->SetLocalScale(glm::vec3(2));
    Step(50);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.02f);
}

TEST_F(ColliderTest, ShapesMatchTheirSizes) {
    struct Case {
        const char* name;
        // A plain function pointer: the lambdas in the table can't capture anything.
        GameObject* (*make)();
        float top;
    };
    const Case cases[] = {
        {"box",
         [] {
             return Box("Box", {0, 0, 0}, {2, 3, 2});
         },
         1.5f},
        {"sphere",
         [] {
             return Ball("Sphere", {0, 0, 0}, 0.75f);
         },
         0.75f},
        {"capsule",
         [] {
             GameObject* capsule = GameObject::Create("Capsule");
             auto* shape = capsule->AddComponent<CapsuleCollider>();
             shape->SetRadius(0.5f);
             // The height includes the round ends, so the top is 3 / 2 = 1.5 and not 1.5 plus the
             // radius.
             shape->SetHeight(3);
             return capsule;
         },
         1.5f},
        {"convex mesh",
         [] {
             GameObject* mesh = GameObject::Create("Mesh");
             auto* shape = mesh->AddComponent<MeshCollider>();
             shape->SetConvex(true);
             // The index list is empty because a convex hull needs only its points. The ray comes
             // down on the apex at height 2.
             shape->SetMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}, {0, 2, 0}}, {});
             return mesh;
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts a new scene for each case. The shapes share the origin, so a box left from
        // before, 1.5 high, would hide the sphere's top at 0.75.
        SetUp();
        c.make();
        EXPECT_NEAR(GroundHeightAt({0, 10, 0}), c.top, 0.02f);
    }
}

TEST_F(ColliderTest, TriangleMeshRampCarriesABall) {
    LoadGameSettings();
    LoadArena();
    // At z = 24 the ramp is 4 / 6 × 2 = 1.33 high, so the ball starts above it. The ray at z = 23
    // passes clear of its 0.3 radius.
    GameObject* ball = Ball("Ball", {22, 3, 24}, 0.3f, 1);
    Step(10);
    // The ramp rises 2 over 6 along z from its corner at (20, 0, 20).
    EXPECT_NEAR(GroundHeightAt({22, 10, 23}), 1, 1e-3f);
    Step(200);
    // Past the foot of the ramp, which the ball reaches only by rolling down the slope.
    EXPECT_LT(ball->transform()->position().z, 20);
}

TEST_F(ColliderTest, LayerMatrixDecidesWhoMeets) {
    const int ghosts = 9;
    const int ground = 10;
    Floor()->SetLayer(ground);
    GameObject* ghost = Box("Ghost", {0, 1, 0}, {1, 1, 1}, 1);
    ghost->SetLayer(ghosts);
    GameObject* solid = Box("Solid", {3, 1, 0}, {1, 1, 1}, 1);
    Physics::IgnoreLayerCollision(ghosts, ground);
    // Asked in the opposite order, since a pair of layers has one rule for both directions.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(ground, ghosts));
    Step(50);
    EXPECT_LT(ghost->transform()->position().y, -1);
    // The second crate is the control: its layer has no such rule, so the floor still carries it.
    EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.05f);
}

TEST_F(ColliderTest, LayerChangedAtRunTimeTakesEffectAtOnce) {
    const int ghosts = 9;
    Physics::IgnoreLayerCollision(ghosts, 0);
    Floor();
    GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1}, 1);
    Step(20);
    EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);
    crate->SetLayer(ghosts);
    RaycastHit hit;
    // No step comes between the layer change and these rays, so queries must see it at once. With
    // layer 0 alone in the mask, the ray passes the crate and meets the floor below.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, &hit, 10, 1 << 0));
    EXPECT_EQ(hit.collider->gameObject()->name, "Floor");
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, &hit, 10, 1 << ghosts));
    EXPECT_EQ(hit.collider->gameObject(), crate);
    // The contact the crate was resting on must go as well, or it would stay up.
    Step(30);
    EXPECT_LT(crate->transform()->position().y, -0.5f);
}

TEST_F(ColliderTest, ContentSettingsNameLayersAndSetTheMatrix) {
    LoadGameSettings();
    EXPECT_EQ(LayerMask::NameToLayer("Role"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("RolePick"), 17);
    const int onlyGround = LayerMask::NameToLayer("OnlyGround");
    // The matrix is read as "ignored", so false means that the two layers collide.
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(onlyGround, LayerMask::NameToLayer("Ground")));
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(onlyGround, LayerMask::NameToLayer("Role")));
    EXPECT_TRUE(
        Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("RolePick"), LayerMask::NameToLayer("Wall")));
    EXPECT_FALSE(
        Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Role"), LayerMask::NameToLayer("Wall")));
}

} // namespace
