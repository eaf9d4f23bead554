#include "game/MapManager.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Zor {
namespace {

class MapManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        map = engine::GameObject::Create("Config")->AddComponent<MapManager>();
    }
    void TearDown() override { engine::Runtime::Reset(); }

    engine::Transform* Point(const glm::vec3& position) {
        engine::Transform* t = engine::GameObject::Create("Point")->transform();
        t->SetPosition(position);
        return t;
    }
    // A circle arena around center whose edge passes through onEdge.
    void Circle(const glm::vec3& center, const glm::vec3& onEdge) {
        map->edgeType = EdgeType::Sphere;
        map->centerPoint = Point(center);
        map->radiusPoint = Point(onEdge);
        map->Init();
    }
    void Polygon(const std::vector<glm::vec3>& corners) {
        map->edgeType = EdgeType::Cube;
        for (const glm::vec3& corner : corners) {
            map->edgePointsList.emplace_back(Point(corner)->gameObject());
        }
        map->Init();
    }
    // The 10 x 10 square with a corner at the origin, listed counter-clockwise seen from above.
    void Square() { Polygon({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}}); }

    MapManager* map = nullptr;
};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(MapManagerTest, ACircleTakesItsRadiusFromTheFlatDistanceToItsEdgePoint) {
    Circle({0, 1, 0}, {3, 7, 4});
    EXPECT_FLOAT_EQ(map->radius, 5);
}

TEST_F(MapManagerTest, ACircleWithoutAnEdgePointKeepsItsRadiusAndHasNoNearestEdgePoint) {
    map->radius = 8;
    map->centerPoint = Point({0, 0, 0});
    map->Init();
    EXPECT_FLOAT_EQ(map->radius, 8);
    float minDis = 0;
    EXPECT_EQ(map->GetNearestEdgePoint({3, 0, 0}, minDis), glm::vec3(0));
    EXPECT_EQ(minDis, MapManager::kNoEdgeDistance);
    EXPECT_FLOAT_EQ(map->GetMinEdgeDistance({3, 0, 0}), 5) << "the edge distance needs only the centre";
}

// The boundaries count inclusively: a point exactly radius + offset away is outside, one exactly
// nearEdgeDistance + offset from the edge is near it. The circle has radius 10 and nearEdgeDistance 5.
TEST_F(MapManagerTest, OutsideAndNearEdgeBoundariesOfACircle) {
    Circle({0, 0, 0}, {10, 0, 0});
    struct Case {
        glm::vec3 point;
        float offset;
        bool outside;
        bool nearEdge;
    };
    const Case cases[] = {
        {{10, 4, 0}, 0, true, true},    // on the circle, whatever the height
        {{0, 0, 9.5f}, 0, false, true}, // just inside
        {{11, 0, 0}, 1, true, true},    // exactly radius + 1
        {{0, 0, -10.5f}, 1, false, true},
        {{5, 0, 0}, 0, false, true},   // exactly nearEdgeDistance from the edge
        {{5, 0, 0}, -1, false, false}, // the offset narrows the band
        {{0, 0, 4}, 0, false, false},
        {{0, 0, 16}, 0, true, false}, // far outside: 6 from the edge
        {{0, 0, 14}, 0, true, true},  // outside counts the same distance as inside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.point.x << "," << c.point.y << "," << c.point.z << " offset " << c.offset);
        EXPECT_EQ(map->IsPointOutside(c.point, c.offset), c.outside);
        EXPECT_EQ(map->IsPointNearEdge(c.point, c.offset), c.nearEdge);
    }
}

TEST_F(MapManagerTest, TheCircleCentreIsRadiusFromTheEdgeAndIsItsOwnNearestEdgePoint) {
    Circle({2, 3, 4}, {2, 3, 9});
    EXPECT_FLOAT_EQ(map->GetMinEdgeDistance({2, 0, 4}), 5);
    float minDis = 0;
    EXPECT_EQ(map->GetNearestEdgePoint({2, 7, 4}, minDis), glm::vec3(2, 0, 4));
    EXPECT_FLOAT_EQ(minDis, 5);
}

TEST_F(MapManagerTest, TheNearestCircleEdgePointLiesOnTheGroundAlongTheDirectionToThePoint) {
    Circle({0, 2, 0}, {10, 2, 0});
    float minDis = 0;
    ExpectNear(map->GetNearestEdgePoint({0, 5, 4}, minDis), {0, 0, 10});
    EXPECT_FLOAT_EQ(minDis, 6);
    ExpectNear(map->GetNearestEdgePoint({-12, 0, 0}, minDis), {-10, 0, 0});
    EXPECT_FLOAT_EQ(minDis, 2);
}

TEST_F(MapManagerTest, WithoutACentreEveryPointIsInsideAndNoEdgeIsNear) {
    map->radius = 10;
    map->Init();
    EXPECT_FALSE(map->IsPointOutside({100, 0, 0}, 0));
    EXPECT_FALSE(map->IsPointNearEdge({10, 0, 0}, 0));
    EXPECT_EQ(map->GetDirEdgePoint({1, 0, 0}, {1, 0, 0}, 0), glm::vec3(0));
}

// The random arena points and the circle queries read the radius: a polygon's is the distance from its
// centre to the nearest side; without a centre it keeps its value.
TEST_F(MapManagerTest, APolygonTakesTheRadiusOfTheCircleInsideItAroundItsCentre) {
    map->centerPoint = Point({4, 3, 5});
    Square();
    EXPECT_FLOAT_EQ(map->radius, 4);

    map->edgePointsList.clear();
    map->centerPoint = nullptr;
    map->radius = 7;
    Square();
    EXPECT_FLOAT_EQ(map->radius, 7);
}

TEST_F(MapManagerTest, APolygonNeverReportsAPointOutside) {
    Square();
    EXPECT_FALSE(map->IsPointOutside({50, 0, 50}, 0));
    EXPECT_FALSE(map->IsPointOutside({-1, 0, 5}, -3));
}

TEST_F(MapManagerTest, BeyondASidesEndTheDistanceIsToItsLineWhileTheNearestPointStaysOnTheSegment) {
    Square();
    // 3 from the extended bottom side, 5 from the extended right side.
    EXPECT_FLOAT_EQ(map->GetMinEdgeDistance({15, 0, -3}), 3);
    float minDis = 0;
    ExpectNear(map->GetNearestEdgePoint({15, 0, -3}, minDis), {10, 0, 0});
    EXPECT_FLOAT_EQ(minDis, 3);
}

TEST_F(MapManagerTest, ThePolygonEdgeDistanceFlattensThePointButTheNearestPointKeepsItsHeight) {
    Square();
    EXPECT_FLOAT_EQ(map->GetMinEdgeDistance({5, 2, 1}), 1);
    float minDis = 0;
    ExpectNear(map->GetNearestEdgePoint({5, 2, 1}, minDis), {5, 0, 0});
    EXPECT_FLOAT_EQ(minDis, std::sqrt(5.0f));
}

TEST_F(MapManagerTest, OnEqualDistancesTheLaterSideWins) {
    Square();
    float minDis = 0;
    // Every side is 5 away; the last is the closing side from the fourth corner back to the first.
    ExpectNear(map->GetNearestEdgePoint({5, 0, 5}, minDis), {0, 0, 5});
    EXPECT_FLOAT_EQ(minDis, 5);
}

TEST_F(MapManagerTest, OnePointMakesNoSideAndTwoMakeTheSideThereAndBack) {
    Polygon({{0, 0, 0}});
    EXPECT_TRUE(map->linesList.empty());
    EXPECT_EQ(map->GetMinEdgeDistance({1, 0, 1}), MapManager::kNoEdgeDistance);
    float minDis = 0;
    EXPECT_EQ(map->GetNearestEdgePoint({1, 0, 1}, minDis), glm::vec3(0));
    EXPECT_EQ(minDis, MapManager::kNoEdgeDistance);

    map->edgePointsList.clear();
    Polygon({{0, 0, 0}, {4, 0, 0}});
    ASSERT_EQ(map->linesList.size(), 2u);
    EXPECT_EQ(map->linesList[1].point1, map->linesList[0].point2);
    EXPECT_EQ(map->linesList[1].point2, map->linesList[0].point1);
    EXPECT_FLOAT_EQ(map->GetMinEdgeDistance({2, 0, 3}), 3);
}

TEST_F(MapManagerTest, APolygonCornerThatIsGoneDropsItsSidesInsteadOfFailing) {
    Square();
    engine::Runtime::Get().DestroyNow(map->edgePointsList[0].get());
    // The two sides left: the right side (x = 10) and the top side (z = 10).
    EXPECT_FLOAT_EQ(map->GetMinEdgeDistance({5, 0, 1}), 5);
    float minDis = 0;
    ExpectNear(map->GetNearestEdgePoint({5, 0, 1}, minDis), {10, 0, 1});
}

// The exit point lies on the side of the centre's projection, lengthOffset further out.
TEST_F(MapManagerTest, TheLineExitPointOfTheCircle) {
    Circle({0, 0, 0}, {10, 0, 0});
    struct Case {
        glm::vec3 origin;
        glm::vec3 dir;
        float lengthOffset;
        glm::vec3 expected;
    };
    const float chord = std::sqrt(91.0f);
    const Case cases[] = {
        {{3, 0, 0}, {-1, 0, 0}, 0, {-10, 0, 0}},    // toward the centre: the far crossing
        {{3, 0, 0}, {1, 0, 0}, 0, {-10, 0, 0}},     // away from it: still the centre's side
        {{3, 5, 0}, {-2, 7, 0}, 2, {-12, 0, 0}},    // heights are flattened; pushed 2 further
        {{3, 0, 4}, {0, 0, -1}, 0, {3, 0, -chord}}, // off-centre chord
        {{0, 0, 0}, {1, 0, 0}, 5, {0, 0, 0}},       // the centre projects onto the origin
        {{20, 0, 5}, {0, 0, -1}, 0, {20, 0, 0}},    // a line that misses: its point nearest the centre
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "origin " << c.origin.x << "," << c.origin.z << " dir " << c.dir.x << "," << c.dir.z);
        ExpectNear(map->GetDirEdgePoint(c.origin, c.dir, c.lengthOffset), c.expected);
    }
}

TEST_F(MapManagerTest, AZeroDirectionHasNoLineAndReturnsTheFlatOrigin) {
    Circle({0, 0, 0}, {10, 0, 0});
    const glm::vec3 flatOrigin{3, 0, 4};
    // Straight up flattens to the zero direction too.
    for (const glm::vec3& dir : {glm::vec3(0), glm::vec3(0, 1, 0)}) {
        const glm::vec3 exit = map->GetDirEdgePoint({3, 2, 4}, dir, 1.5f);
        EXPECT_FALSE(std::isnan(exit.x) || std::isnan(exit.z));
        ExpectNear(exit, flatOrigin);
    }
}

// The exit point is a circle computation on the radius whatever the edge kind, so a polygon arena with
// a centre and a radius answers it the same way, misses included.
TEST_F(MapManagerTest, APolygonArenaAnswersTheLineExitPointOnItsRadius) {
    Square();
    map->centerPoint = Point({5, 0, 5});
    map->radius = 5;
    ExpectNear(map->GetDirEdgePoint({5, 0, 2}, {0, 0, 1}, 0), {5, 0, 10});
    ExpectNear(map->GetDirEdgePoint({5, 0, 2}, {0, 0, -1}, -1.5f), {5, 0, 8.5f});
    ExpectNear(map->GetDirEdgePoint({20, 0, 0}, {0, 0, 1}, 0), {20, 0, 5});
}

TEST_F(MapManagerTest, UpdatingTheCircleMovesTheCentreAndChangesTheRadius) {
    Circle({0, 0, 0}, {10, 0, 0});
    map->UpdateCirlce({4, 0, 3}, 6);
    EXPECT_EQ(map->centerPoint->position(), glm::vec3(4, 0, 3));
    EXPECT_FLOAT_EQ(map->radius, 6);
    EXPECT_TRUE(map->IsPointOutside({10, 0, 3}, 0));
    EXPECT_FLOAT_EQ(map->GetMinEdgeDistance({4, 0, 3}), 6);
}

} // namespace
} // namespace Zor
