/*
 * Runs the map and its shrinking-circle handler through rounds frame by frame and checks what the
 * stages leave behind in the arena's circle, the floor, the ring and the handler. SetUp builds the
 * objects and links them to Main; a test may then alter the stages or the edge kind, start the
 * round or the handler itself, and let time pass with Seconds or Frames. The checks fall between
 * phase changes, so the stage times and the waits in the tests have to change together.
 */
#include "tests/game/ShippedRunFixture.h"

#include "game/MapManager.h"
#include "game/arena/ShrinkCircleHandler.h"
#include "game/debug/GM.h"
#include "game/spawning/GameResMng.h"

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <glm/glm.hpp>

namespace Zor {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// A bare main object over the shipped content and an arena of radius 14 around (1, 2, -1) whose
// configuration object carries a shrinking circle of two stages; the floor lies in its local x-y
// plane half a unit below the ground, as an arena floor is built.
class ShrinkCircleTest : public ShippedRunFixture {
protected:
    static constexpr glm::vec3 kCenter{1, 2, -1};
    static constexpr float kRadius = 14;
    // The floor is turned 90 degrees about x, so the third factor is its thickness; shrinking
    // leaves that 3 alone while the two 2s follow the radius.
    static constexpr glm::vec3 kFloorScale{2, 2, 3};
    static constexpr float kFloorHeight = -0.5f;

    ShrinkCircleTest() : ShippedRunFixture("arena") {}

    void SetUp() override {
        ShippedRunFixture::SetUp();
        engine::Random::InitState(11);
        main = engine::GameObject::Create("Main")->AddComponent<Main>();
        main->loadingScene = false;
        engine::GameObject* config = engine::GameObject::Create("SceneCfg");
        map = config->AddComponent<MapManager>();
        map->centerPoint = Child(config, "Center", kCenter);
        // The 3 of height must not count: the radius is the flat distance, 14.
        map->radiusPoint = Child(config, "RadiusPoint", kCenter + glm::vec3(kRadius, 3, 0));
        handler = config->AddComponent<ShrinkCircleHandler>();
        // Each stage gives its wait, its shrinking time, the radius it ends at, and the least and
        // greatest distance its centre may move: the first waits 2 seconds, shrinks for 3 to
        // radius 10 and moves at most 2.
        handler->shrinkCircleList = {{2, 3, 10, 0, 2}, {1, 2, 6, 1, 3}};
        spawning = config->AddComponent<GameResMng>();
        engine::GameObject* floor = engine::GameObject::Create("Ground");
        floor->transform()->SetPosition({1, kFloorHeight, -1});
        floor->transform()->SetEulerAngles({90, 0, 0});
        floor->transform()->SetLocalScale(kFloorScale);
        spawning->groundCollider = floor->AddComponent<engine::BoxCollider>();
        main->mapMng = map;
        main->gameResMng = spawning;
    }

    static engine::Transform* Child(engine::GameObject* parent, const char* name, const glm::vec3& position) {
        engine::Transform* t = engine::GameObject::Create(name, parent->transform())->transform();
        t->SetPosition(position);
        return t;
    }
    // Set-up and start of a round, as the road runs them.
    void StartRound(bool shrink) {
        // The switch has to be set before the round is set up: with it off no ring is made and
        // Ring() stays null.
        main->gm->useShrinkCircle = shrink;
        map->Init();
        main->StartGame();
    }
    // The seconds and a few frames more: a countdown starts counting on the frame after it is made.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60) + 6); }
    engine::Transform* Floor() const { return spawning->groundCollider->transform(); }
    engine::GameObject* Ring() const { return map->shrinkTips.get(); }

    Main* main = nullptr;
    MapManager* map = nullptr;
    ShrinkCircleHandler* handler = nullptr;
    GameResMng* spawning = nullptr;
};

TEST_F(ShrinkCircleTest, EachStageWaitsShowsTheComingCircleThenTheArenaAndItsFloorTakeIt) {
    StartRound(true);
    ASSERT_NE(Ring(), nullptr) << "the ring comes from the shipped template";
    EXPECT_FALSE(Ring()->activeSelf());
    EXPECT_EQ(handler->curShrinkIdx, 0);
    ExpectNear(handler->curCenterPoint(), {1, 0, -1}, "the handler's centres lie on the ground");
    const glm::vec3 inside{12, 0, -1};
    EXPECT_FALSE(map->IsPointOutShrinking(inside, 0)) << "waiting: the same as the arena's own test";

    // 126 frames pass, enough for the 120 of the first wait and well short of the 180 of shrinking
    // that follow.
    Seconds(2);
    ASSERT_TRUE(handler->shrinking());
    const glm::vec3 target = handler->targetCenterPoint();
    EXPECT_EQ(target.y, 0);
    EXPECT_LE(FlatDistance(target, {1, 0, -1}), 2 + 1e-4f);
    EXPECT_TRUE(Ring()->activeSelf());
    ExpectNear(Ring()->transform()->position(), target);
    ExpectNear(Ring()->transform()->localScale(), {10, 10, 0});
    EXPECT_FLOAT_EQ(map->radius, kRadius) << "the circle jumps only at the stage's end";
    // The point lies exactly on the coming circle, which counts as outside; an offset of 0.5 moves
    // the limit to 10.5 and lets it in. The target is at most 2 from the old centre, so the point
    // is at most 12 from that centre, within the arena's 14.
    const glm::vec3 outsideComing = target + glm::vec3(10, 0, 0);
    EXPECT_TRUE(map->IsPointOutShrinking(outsideComing, 0));
    EXPECT_FALSE(map->IsPointOutShrinking(outsideComing, 0.5f));
    EXPECT_FALSE(map->IsPointOutside(outsideComing, 0));

    // By the end of this, 312 frames have run: past the stage's end near 300, but before the
    // second stage's wait of 60 frames is over, so the handler is between stages.
    Seconds(3);
    EXPECT_FALSE(handler->shrinking());
    EXPECT_EQ(handler->curShrinkIdx, 1);
    EXPECT_FALSE(Ring()->activeSelf());
    EXPECT_FLOAT_EQ(map->radius, 10);
    ExpectNear(map->centerPoint->position(), target);
    ExpectNear(Floor()->position(), {target.x, kFloorHeight, target.z}, "the floor keeps its height");
    ExpectNear(Floor()->localScale(), {2 * 10 / kRadius, 2 * 10 / kRadius, 3});

    Seconds(1 + 2);
    EXPECT_FALSE(handler->shrinking());
    EXPECT_EQ(handler->curShrinkIdx, 1) << "after the last stage the index stays on it";
    const glm::vec3 last = handler->targetCenterPoint();
    const float moved = FlatDistance(last, target);
    EXPECT_GE(moved, 1 - 1e-4f);
    EXPECT_LE(moved, 3 + 1e-4f);
    EXPECT_FLOAT_EQ(map->radius, 6);
    ExpectNear(map->centerPoint->position(), last);
    ExpectNear(Floor()->localScale(), {2 * 6 / kRadius, 2 * 6 / kRadius, 3});
    const glm::vec3 past = last + glm::vec3(0, 0, 6);
    EXPECT_EQ(map->IsPointOutShrinking(past, 0), map->IsPointOutside(past, 0));
    EXPECT_TRUE(map->IsPointOutShrinking(past, 0));

    Seconds(10);
    EXPECT_FLOAT_EQ(map->radius, 6) << "the last circle stays until the round ends";
    map->OnGameEnd();
    EXPECT_EQ(handler->curShrinkIdx, -1);
    EXPECT_FLOAT_EQ(handler->curRadius(), 0);
    EXPECT_FALSE(handler->ShrinkEndAction.HasListeners());
    // The arena still has radius 6, so this answer comes from the cleared stage index and not from
    // the circle's size.
    EXPECT_FALSE(map->IsPointOutShrinking(past, 0)) << "no stage, no coming circle";
    EXPECT_FLOAT_EQ(map->radius, 6);
}

TEST_F(ShrinkCircleTest, WithTheSwitchOffTheHandlerWaitsItsFirstStageAndNothingFollows) {
    StartRound(false);
    EXPECT_EQ(Ring(), nullptr);
    EXPECT_EQ(handler->curShrinkIdx, 0);
    Seconds(20);
    EXPECT_FALSE(handler->shrinking());
    EXPECT_FLOAT_EQ(map->radius, kRadius);
    ExpectNear(Floor()->localScale(), kFloorScale);
    // An offset of -1.5 brings the limit down to 12.5, so both points, 14.5 and 13 from the
    // centre, are outside.
    for (const glm::vec3& point : {glm::vec3(15.5f, 0, -1), glm::vec3(14, 0, -1)}) {
        EXPECT_EQ(map->IsPointOutShrinking(point, -1.5f), map->IsPointOutside(point, -1.5f));
    }
}

TEST_F(ShrinkCircleTest, AFirstStageWithoutAWaitClearsTheHandlerAtTheStart) {
    handler->shrinkCircleList[0].interval = 0;
    StartRound(true);
    EXPECT_EQ(handler->curShrinkIdx, -1);
    EXPECT_FALSE(handler->ShrinkStartAction.HasListeners());
    Seconds(10);
    EXPECT_FLOAT_EQ(map->radius, kRadius);
    EXPECT_FALSE(Ring()->activeSelf());
}

// A next stage without a wait ends the sequence; the stage that just finished still reaches the arena.
TEST_F(ShrinkCircleTest, ANextStageWithoutAWaitEndsTheSequenceAfterTheFinishedStageReachedTheArena) {
    // A negative wait counts as none, just as zero does for the first stage.
    handler->shrinkCircleList[1].interval = -1;
    StartRound(true);
    Seconds(2 + 3);
    EXPECT_FLOAT_EQ(map->radius, 10);
    ExpectNear(Floor()->localScale(), {2 * 10 / kRadius, 2 * 10 / kRadius, 3});
    EXPECT_FALSE(Ring()->activeSelf());
    EXPECT_EQ(handler->curShrinkIdx, -1);
    EXPECT_FALSE(handler->ShrinkEndAction.HasListeners());
    Seconds(10);
    EXPECT_FLOAT_EQ(map->radius, 10);
}

TEST_F(ShrinkCircleTest, APolygonArenaHasNoPointOutsideTheComingCircle) {
    map->edgeType = EdgeType::Cube;
    StartRound(true);
    Seconds(2);
    ASSERT_TRUE(handler->shrinking());
    // The point is far beyond the coming radius of 10, so the edge kind decides here, not the
    // distance.
    EXPECT_FALSE(map->IsPointOutShrinking({100, 0, 100}, 0));
}

TEST_F(ShrinkCircleTest, WithoutImmediateShrinkingTheCircleEasesOverTheStage) {
    main->gm->useShrinkCircle = true;
    map->Init();
    // The last argument turns immediate shrinking off. Starting from the origin lets target * done
    // below stand for the centre's position after that share of the way.
    handler->Start({0, 0, 0}, 14, false);
    Seconds(2);
    ASSERT_TRUE(handler->shrinking());
    const glm::vec3 target = handler->targetCenterPoint();
    // The wait above already ran about 6 frames of the stage, so some 96 of its 180 are done: 14 -
    // 4 * 0.53 is about 11.9, within the tolerance around 12.
    Frames(90);
    // About halfway through the 3-second stage from 14 to 10; the centre has gone as far of its way.
    EXPECT_NEAR(handler->curRadius(), 12, 0.2f);
    const float done = (14 - handler->curRadius()) / 4;
    EXPECT_NEAR(glm::distance(handler->curCenterPoint(), target * done), 0, 1e-4f);
    // This brings the total to 312 frames, past the stage's end but still inside the second
    // stage's wait, so the radius rests at 10.
    Seconds(1.5f);
    EXPECT_FLOAT_EQ(handler->curRadius(), 10);
    ExpectNear(handler->curCenterPoint(), target);
}

} // namespace
} // namespace Zor
