/*
 * Runs rays, sweeps and overlaps against a row of colliders simple enough to work out every
 * expected distance by hand: the near face of a target, less the half size of whatever is cast at
 * it. The tests cover which colliders a layer mask or trigger setting lets through, and how many
 * hits reach the caller's buffer and in what order. No test here steps the world, so colliders,
 * layers and parents must take effect for queries as soon as they are set.
 */
#include "PhysicsFixture.h"

#include <array>

using namespace engine;

namespace {

// A row of three unit boxes on layers 0, 8 and 9 at x = 2, 4, 6, and a trigger sphere at x = 8.
class QueryTest : public PhysicsFixture {
protected:
    // The base SetUp has to come first, since it resets the world and would wipe out the row. The
    // unit boxes put their near faces, seen from the origin, at x = 1.5, 3.5 and 5.5; the sphere
    // begins at 7.5.
    void SetUp() override {
        PhysicsFixture::SetUp();
        Box("A", {2, 0, 0}, {1, 1, 1});
        Box("B", {4, 0, 0}, {1, 1, 1})->SetLayer(8);
        Box("C", {6, 0, 0}, {1, 1, 1})->SetLayer(9);
        Ball("Trigger", {8, 0, 0}, 0.5f)->GetComponent<Collider>()->SetIsTrigger(true);
    }
    // Needs a hit that was really filled in, as the collider is dereferenced unchecked. The
    // returned text belongs to the object's name and lives no longer than it.
    static const char* NameOf(const RaycastHit& hit) { return hit.collider->gameObject()->name.c_str(); }
};

// Each row sends a ray, a sphere and a box down the same line with the same mask. With bits 8 and
// 9 set, A is passed over and B wins over C because its face at 4 - 0.5 = 3.5 is nearer than 5.5.
TEST_F(QueryTest, ClosestHitsHonourTheMask) {
    struct Case {
        int mask;
        const char* first; // nullptr for no hit
        float distance;
    };
    const Case cases[] = {
        {Physics::kAllLayers, "A", 1.5f},
        {1 << 8, "B", 3.5f},
        {(1 << 9) | (1 << 8), "B", 3.5f},
        {1 << 9, "C", 5.5f},
        {1 << 3, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit ray;
        RaycastHit sphere;
        RaycastHit box;
        bool rayHit = Physics::Raycast({0, 0, 0}, {1, 0, 0}, &ray, 20, c.mask);
        bool sphereHit = Physics::SphereCast({0, 0, 0}, 0.25f, {1, 0, 0}, &sphere, 20, c.mask);
        bool boxHit =
            Physics::BoxCast({0, 0, 0}, glm::vec3(0.25f), {1, 0, 0}, &box, glm::quat(1, 0, 0, 0), 20, c.mask);
        // These are assertions, not expectations, because NameOf would follow an unset collider
        // after an unexpected miss.
        ASSERT_EQ(rayHit, c.first != nullptr);
        ASSERT_EQ(sphereHit, c.first != nullptr);
        ASSERT_EQ(boxHit, c.first != nullptr);
        if (!c.first) {
            continue;
        }
        EXPECT_STREQ(NameOf(ray), c.first);
        EXPECT_STREQ(NameOf(sphere), c.first);
        EXPECT_STREQ(NameOf(box), c.first);
        EXPECT_NEAR(ray.distance, c.distance, 1e-3f);
        EXPECT_NEAR(ray.point.x, c.distance, 1e-3f);
        EXPECT_NEAR(ray.normal.x, -1, 1e-3f);
        // The cast shapes stop a quarter short of where the ray does.
        EXPECT_NEAR(sphere.distance, c.distance - 0.25f, 0.02f);
        EXPECT_NEAR(box.distance, c.distance - 0.25f, 0.05f);
    }
    // The ray ends 0.1 before A's face at 1.5. It also shows that a caller who wants only yes or
    // no may pass nullptr for the hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, nullptr, 1.4f));
}

TEST_F(QueryTest, AllHitsFillTheCallersBufferNearestFirst) {
    std::array<RaycastHit, 8> hits;
    // The count of 4 includes the trigger, which queries report here without being asked to.
    ASSERT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, hits, 20, Physics::kAllLayers), 4);
    const char* order[] = {"A", "B", "C", "Trigger"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(NameOf(hits[static_cast<size_t>(i)]), order[i]);
    }
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {1, 0, 0}, hits, 20, 1 << 8), 1);
}

// The world reports a ray's hits in its own order; a buffer too small must still keep the nearest.
TEST_F(QueryTest, ABufferTooSmallKeepsTheNearestHitsFromEitherEnd) {
    struct Case {
        glm::vec3 origin;
        glm::vec3 direction;
        const char* nearest[2];
    };
    // The row is shot from both ends so that no single fixed reporting order can satisfy both
    // cases. From x = 10 the trigger's surface at 8.5 is 1.5 away and C's face at 6.5 is 3.5 away.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {"A", "B"}},
        {{10, 0, 0}, {-1, 0, 0}, {"Trigger", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nearest[0]);
        std::array<RaycastHit, 2> small;
        ASSERT_EQ(Physics::RaycastNonAlloc(c.origin, c.direction, small, 20, Physics::kAllLayers), 2);
        EXPECT_STREQ(NameOf(small[0]), c.nearest[0]);
        EXPECT_STREQ(NameOf(small[1]), c.nearest[1]);
    }
}

TEST_F(QueryTest, BoxSweepsGatherEveryColliderTheRotatedBoxMeets) {
    std::array<RaycastHit, 8> hits;
    const glm::quat still(1, 0, 0, 0);
    ASSERT_EQ(Physics::BoxCastNonAlloc({0, 0, 0}, glm::vec3(0.25f), {1, 0, 0}, hits, still, 20,
                                       Physics::kAllLayers),
              4);
    const char* order[] = {"A", "B", "C", "Trigger"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_STREQ(NameOf(hits[i]), order[i]);
    }
    // B's face at 3.5 less the swept box's half size of 0.25.
    EXPECT_NEAR(hits[1].distance, 3.25f, 0.05f);
    std::array<RaycastHit, 2> small;
    // With four colliders in the path, the result is capped at the two slots of the buffer.
    EXPECT_EQ(Physics::BoxCastNonAlloc({0, 0, 0}, glm::vec3(0.25f), {1, 0, 0}, small, still, 20,
                                       Physics::kAllLayers),
              2);
    EXPECT_EQ(Physics::BoxCastNonAlloc({0, 0, 0}, glm::vec3(0.25f), {1, 0, 0}, hits, still, 20, 1 << 9), 1);
    EXPECT_STREQ(NameOf(hits[0]), "C");
    // After one unit of travel the leading face is at 0.25 + 1 = 1.25, still short of A at 1.5.
    EXPECT_EQ(
        Physics::BoxCastNonAlloc({0, 0, 0}, glm::vec3(0.25f), {1, 0, 0}, hits, still, 1, Physics::kAllLayers),
        0);

    // A long flat box swept along z spans A to C; turned a quarter it is long along z and meets only B.
    const glm::vec3 longBox(2.6f, 0.2f, 0.2f);
    // The size is given as half extents, so the box covers x from 1.4 to 6.6: it takes in A from
    // 1.5 and C up to 6.5, but not the trigger at 7.5.
    EXPECT_EQ(Physics::BoxCastNonAlloc({4, 0, -5}, longBox, {0, 0, 1}, hits, still, 10, Physics::kAllLayers),
              3);
    const glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    // Turned about y, the box covers only x from 3.8 to 4.2, inside B's 3.5 to 4.5 and clear of
    // its neighbours.
    ASSERT_EQ(Physics::BoxCastNonAlloc({4, 0, -5}, longBox, {0, 0, 1}, hits, turned, 10, Physics::kAllLayers),
              1);
    EXPECT_STREQ(NameOf(hits[0]), "B");
}

TEST_F(QueryTest, OverlapsCollectIntoTheBuffer) {
    std::array<Collider*, 8> found{};
    // The sphere reaches from x = 1.4 to 6.6, touching all three boxes and stopping before the
    // trigger at 7.5.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 0}, 2.6f, found), 3);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 0}, 2.6f, found, 1 << 8), 1);
    EXPECT_EQ(found[0]->gameObject()->name, "B");
    std::array<Collider*, 1> one{};
    // The return value counts what was stored, not what was touched: three boxes overlap, one slot
    // exists.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 0}, 2.6f, one), 1);
    // Half extents again: x runs from 3.4 to 6.6, which meets B and C but not A, ending at 2.5.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({5, 0, 0}, {1.6f, 0.2f, 0.2f}, found), 2);
    // Turned a quarter, the long box reaches across z instead and meets only C.
    glm::quat turned = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({6, 0, 0}, {1.6f, 0.2f, 0.2f}, found, turned), 1);
    // The centre sits in the gap between A, ending at 2.5, and B, starting at 3.5, so either face
    // is 0.5 away: a radius of 0.6 touches and 0.4 does not.
    EXPECT_TRUE(Physics::CheckSphere({3, 0, 0}, 0.6f));
    EXPECT_FALSE(Physics::CheckSphere({3, 0, 0}, 0.4f));
}

TEST_F(QueryTest, TriggersFollowTheWorldSettingUnlessOverridden) {
    struct Case {
        bool worldHits;
        QueryTriggerInteraction query;
        bool expectHit;
    };
    // The first two rows let the world setting decide; the last two set it against the query's own
    // choice, which must win.
    const Case cases[] = {
        {true, QueryTriggerInteraction::UseGlobal, true},
        {false, QueryTriggerInteraction::UseGlobal, false},
        {true, QueryTriggerInteraction::Ignore, false},
        {false, QueryTriggerInteraction::Collide, true},
    };
    std::array<Collider*, 4> found{};
    for (const Case& c : cases) {
        Physics::SetQueriesHitTriggers(c.worldHits);
        // Shot straight down at x = 8, where the trigger is the only collider, so a hit can come
        // from nothing else.
        EXPECT_EQ(Physics::Raycast({8, 5, 0}, {0, -1, 0}, nullptr, 10, Physics::kAllLayers, c.query),
                  c.expectHit);
        EXPECT_EQ(Physics::OverlapSphereNonAlloc({8, 0, 0}, 0.2f, found, Physics::kAllLayers, c.query),
                  c.expectHit ? 1 : 0);
    }
}

// A body is looked into by the live layers of its parts: any one part in the mask is enough, and a part
// moved to another layer is found by its new layer before the world steps again.
TEST_F(QueryTest, ABodyIsFoundByTheLayerOfAnyOfItsParts) {
    GameObject* torso = Box("Torso", {0, 0, 5}, {1, 1, 1}, 1);
    torso->SetLayer(10);
    // Without a mass the arm gets no Rigidbody of its own, so once parented its collider counts as
    // part of the torso's body. Parenting keeps its world place, hence its near face at 7 - 0.5 =
    // 6.5.
    GameObject* arm = Box("Arm", {0, 0, 7}, {1, 1, 1});
    arm->SetLayer(11);
    arm->transform()->SetParent(torso->transform());
    struct Case {
        int mask;
        const char* first; // nullptr for no hit
        float distance;
    };
    const auto check = [](const Case& c) {
        SCOPED_TRACE(c.mask);
        RaycastHit ray;
        std::array<Collider*, 4> found{};
        const bool rayHit = Physics::Raycast({0, 0, 0}, {0, 0, 1}, &ray, 20, c.mask);
        // The sphere spans z from 4.4 to 7.6 and so touches both parts. A count of 1 therefore
        // shows that the mask picks single colliders, not the whole body once one part matches.
        const int overlaps = Physics::OverlapSphereNonAlloc({0, 0, 6}, 1.6f, found, c.mask);
        ASSERT_EQ(rayHit, c.first != nullptr);
        ASSERT_EQ(overlaps, c.first ? 1 : 0);
        if (c.first) {
            EXPECT_STREQ(NameOf(ray), c.first);
            EXPECT_NEAR(ray.distance, c.distance, 1e-3f);
            EXPECT_EQ(found[0]->gameObject()->name, c.first);
        }
    };
    for (const Case& c : {Case{1 << 10, "Torso", 4.5f}, Case{1 << 11, "Arm", 6.5f}, Case{1 << 3, nullptr, 0}}) {
        check(c);
    }
    // The second row below matters as much as the first: the old layer must stop finding the arm.
    arm->SetLayer(12);
    for (const Case& c : {Case{1 << 12, "Arm", 6.5f}, Case{1 << 11, nullptr, 0}}) {
        check(c);
    }
}

TEST_F(QueryTest, IgnoreRaycastLayerIsLeftOutByDefault) {
    Box("Hidden", {0, 0, 3}, {1, 1, 1})->SetLayer(2);
    // With no mask given, layer 2 is skipped; the same ray with every layer allowed finds the box.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, nullptr, 10, Physics::kAllLayers));
}

} // namespace
