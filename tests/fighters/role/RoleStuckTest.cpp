#include "RoleFixture.h"

#include "game/MapManager.h"

#include "engine/scene/Transform.h"

namespace Zor {
namespace {

// An arena battle under way on a round arena of radius 10 around the origin.
class RoleStuckTest : public RoleTest {
protected:
    void SetUp() override {
        RoleTest::SetUp();
        engine::GameObject* config = engine::GameObject::Create("Config");
        map = config->AddComponent<MapManager>();
        map->centerPoint = engine::GameObject::Create("Center")->transform();
        map->radius = 10;
        main->mapMng = map;
    }

    // Runs the seconds while the root drifts by velocity per second.
    void Drift(Role* role, const glm::vec3& velocity, float seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) {
            role->rCurPosRoot->SetPosition(role->rCurPosRoot->position() + velocity * kFrame);
            engine::Runtime::Get().Frame(kFrame);
        }
    }

    MapManager* map = nullptr;
};

TEST_F(RoleStuckTest, StayingOnASpotCloseToTheEdgeBringsAPushingHand) {
    struct Case {
        glm::vec3 root;
        glm::vec3 drift;
        bool hand;
    };
    const Case cases[] = {
        {{9, 1, 0}, {0, 0, 0}, true},     // 1 inside the edge
        {{0, 1, -8.4f}, {0, 0, 0}, true}, // 1.6 inside
        {{11.5f, 1, 0}, {0, 0, 0}, true}, // 1.5 outside counts the same
        {{8.3f, 1, 0}, {0, 0, 0}, false}, // 1.7 inside is not at the edge
        {{9, 1, 0}, {0, 0, 0.9f}, true},  // 1.8 units in 2 s: still the same spot
        {{9, 1, 0}, {0, 0, 1.2f}, false}, // leaves the 2-unit spot before 2 s and starts over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "root " << c.root.x << "," << c.root.z << " drift " << c.drift.z);
        Role* role = MakeFighter(c.root);
        Drift(role, c.drift, 1.9f);
        EXPECT_TRUE(Hands().empty());
        Drift(role, c.drift, 0.2f);
        if (c.hand) {
            ASSERT_EQ(Hands().size(), 1u);
            EXPECT_EQ(Hands()[0]->type, GodHandType::addFroce);
            EXPECT_EQ(Hands()[0]->targetRole(), role);
            EXPECT_EQ(role->godHand, Hands()[0]);
        } else {
            EXPECT_TRUE(Hands().empty());
        }
        for (GodHand* hand : Hands()) {
            engine::Runtime::Get().DestroyNow(hand->gameObject());
        }
        engine::Runtime::Get().DestroyNow(role->gameObject());
    }
}

TEST_F(RoleStuckTest, OneHandAtATime) {
    Role* role = MakeFighter({9, 1, 0});
    Run(6.5f);
    ASSERT_EQ(Hands().size(), 1u);
    engine::Runtime::Get().DestroyNow(Hands()[0]->gameObject());
    EXPECT_FALSE(role->godHand);
    Run(2.1f);
    EXPECT_EQ(Hands().size(), 1u) << "once the hand is gone a new one can come";
}

// The stuck checks belong to a running arena battle: not at home, not before the battle starts and
// not during the drop-in.
TEST_F(RoleStuckTest, NoHandAtHomeBeforeTheStartOrDuringTheDropIn) {
    struct Case {
        GameType type;
        bool started;
        bool leafing;
        size_t hands;
    };
    const Case cases[] = {
        {GameType::Home, true, false, 0},         {GameType::BonusCoin, true, false, 0},
        {GameType::NormalFight, false, false, 0}, {GameType::NormalFight, true, true, 0},
        {GameType::NormalFight, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << " started " << c.started
                                        << " leafing " << c.leafing);
        SetGame(c.type, c.started);
        Role* role = MakeFighter({9, 1, 0});
        role->isLeafing = c.leafing;
        // A wall under the ray that is too far below to land on.
        Floor("Wall", {9, 0, 0}, -3);
        Run(3);
        EXPECT_EQ(Hands().size(), c.hands);
        for (GodHand* hand : Hands()) {
            engine::Runtime::Get().DestroyNow(hand->gameObject());
        }
        engine::Runtime::Get().DestroyNow(role->gameObject());
    }
}

// Input held, the root within 2.5 of where the push began and facing within 30 degrees of its first
// facing for more than 2 s: a lifting hand.
TEST_F(RoleStuckTest, PushingAgainstAnObstacleBringsALiftingHand) {
    struct Case {
        const char* what;
        glm::vec3 move;
        float turn;
        bool hand;
    };
    const Case cases[] = {
        {"stuck", {0, 0, 0}, 0, true},
        {"moved 2.4", {0, 0, 2.4f}, 0, true},
        {"moved 2.6", {0, 0, 2.6f}, 0, false},
        {"turned 25 degrees", {0, 0, 0}, 25, true},
        {"turned 35 degrees", {0, 0, 0}, 35, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Role* role = MakeFighter({0, 1, 0});
        role->rInput->SetOuterInput(0, 1);
        Run(1);
        role->rCurPosRoot->SetPosition(role->rCurPosRoot->position() + c.move);
        role->rCurPosRoot->SetLocalEulerAngles({0, c.turn, 0});
        Run(0.9f);
        EXPECT_TRUE(Hands().empty());
        Run(0.2f);
        if (c.hand) {
            ASSERT_EQ(Hands().size(), 1u);
            EXPECT_EQ(Hands()[0]->type, GodHandType::moveUp);
        } else {
            EXPECT_TRUE(Hands().empty()) << "the check started over when the root left or turned";
        }
        for (GodHand* hand : Hands()) {
            engine::Runtime::Get().DestroyNow(hand->gameObject());
        }
        engine::Runtime::Get().DestroyNow(role->gameObject());
    }
}

TEST_F(RoleStuckTest, NoInputIsNoPush) {
    Role* role = MakeFighter({0, 1, 0});
    Run(3);
    EXPECT_TRUE(Hands().empty());
    EXPECT_EQ(role->nearMovePosTime, 0);
}

// What the ragdoll's ground ray stands on: a wall for 2 s brings a pushing hand, another character a
// lifting one, the ground none.
TEST_F(RoleStuckTest, StandingOnAWallOrOnAnotherCharacter) {
    struct Case {
        const char* layer;
        bool onWall;
        size_t hands;
        GodHandType type;
    };
    const Case cases[] = {
        {"Wall", true, 1, GodHandType::addFroce},
        {"Role", false, 1, GodHandType::moveUp},
        {"Ground", false, 0, GodHandType::Null},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        Role* role = MakeFighter({0, 2, 0});
        engine::GameObject* floor = Floor(c.layer, {0, 0, 0}, 1);
        Run(1.9f);
        EXPECT_EQ(role->OnWall, c.onWall);
        EXPECT_TRUE(Hands().empty());
        Run(0.2f);
        ASSERT_EQ(Hands().size(), c.hands);
        if (c.hands) {
            EXPECT_EQ(Hands()[0]->type, c.type);
            engine::Runtime::Get().DestroyNow(Hands()[0]->gameObject());
        }
        engine::Runtime::Get().DestroyNow(floor);
        engine::Runtime::Get().DestroyNow(role->gameObject());
    }
}

TEST_F(RoleStuckTest, SteppingOffTheWallInTimeBringsNoHand) {
    Role* role = MakeFighter({0, 2, 0});
    engine::GameObject* wall = Floor("Wall", {0, 0, 0}, 1);
    Run(1.5f);
    EXPECT_TRUE(role->OnWall);
    engine::Runtime::Get().DestroyNow(wall);
    Run(1);
    EXPECT_FALSE(role->OnWall);
    EXPECT_TRUE(Hands().empty());
}

TEST_F(RoleStuckTest, StandingStillForTwoSecondsIsLongStandingAndAnyInputClearsIt) {
    Role* role = MakeFighter({0, 1, 0});
    Run(1.9f);
    EXPECT_FALSE(role->longStanding);
    Run(0.2f);
    EXPECT_TRUE(role->longStanding);
    role->rInput->SetOuterInput(1, 0);
    Run(kFrame);
    EXPECT_FALSE(role->longStanding);
    EXPECT_FALSE(role->startStanding);
    role->rInput->SetOuterInput(0, 0);
    Run(1.9f);
    EXPECT_FALSE(role->longStanding) << "the stand-still check starts over";
    Run(0.2f);
    EXPECT_TRUE(role->longStanding);
}

// Every timed state of a character is bound to it: once it is gone none of its countdowns reaches it.
TEST_F(RoleStuckTest, ACharacterDestroyedWithLiveCountdownsHearsNothingMore) {
    Role* role = MakeFighter({0, 2, 0});
    Floor("Wall", {0, 0, 0}, 1);
    Run(0.5f);
    AttackInfo hit;
    hit.hitTime = 1;
    role->OnStartBeHit(hit, false);
    role->StartHalo();
    ASSERT_TRUE(role->OnWall && role->startStanding && role->BeHit() && role->halo);
    const engine::Ref<Role> gone(role);
    engine::Destroy(role->gameObject());
    Run(3);
    EXPECT_FALSE(gone);
    EXPECT_TRUE(Hands().empty()) << "the on-wall countdown did not call the hand";
}

} // namespace
} // namespace Zor
