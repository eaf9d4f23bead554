#include "tests/game/results/ResultScreenFixture.h"

#include "fighters/input/RoleInput.h"
#include "framework/screens/EUIType.h"
#include "game/home/CommonTrigger.h"
#include "screens/notices/UICircleTipsHandler.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Zor {
namespace {

// Counts how often a collider tagged "Player", the one the island's zones answer to, enters its object's
// trigger.
class PlayerEntries : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override { count += other->gameObject()->tag == "Player"; }
    int count = 0;
};

// The shipped home island in a booted run: the user's fighter lands there after the tutorial's fight,
// a finger taps the screens that stand over the island and the keys steer the fighter, as a player on
// the desktop does.
class HomeSceneRunTest : public ResultScreenFixture {
protected:
    void TearDown() override {
        HoldKeys(0, 0);
        ResultScreenFixture::TearDown();
    }

    // From the tutorial's fight home, until the user's fighter has landed; what is logged from the end of
    // the fight on starts at fromFight.
    void ToHomeFromTheFight() {
        ASSERT_NE(Boot(), nullptr);
        ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
        // The tests' time server is a closed port: its one failure, at start-up, is no fault of home.
        ASSERT_GE(FramesUntil([this] { return log.Contains("同步网络时间Failed"); }, kRoundFrames), 0);
        fromFight = log.lines.size();
        Rules()->OnSelfDead();
        ASSERT_GE(UntilStarted(GameType::Home), 0);
        engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
        if (!engine::EventSystem::current()) {
            engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        }
        ASSERT_GE(FramesUntil([] { return Self() && OnGround(*Self()) && !Self()->isLeafing; }, kRoundFrames), 0)
            << "the user's fighter never landed at home";
    }
    // Takes the win screen's single amount when it shows, then waits until the fighter may be steered.
    static void UntilTheFighterIsFree() {
        Frames(60);
        if (View(Framework::UIWin)) {
            Tap(Child(Framework::UIWin, "Confirm"));
        }
        ASSERT_GE(FramesUntil([] { return Self()->rInput && Self()->rInput->canInput; }, kRoundFrames), 0)
            << "the fighter's input never came back";
    }

    // The layer of the user's fighter's "Player" collider; -1 when it has none.
    static int PlayerLayer() {
        std::vector<engine::Collider*> colliders;
        Self()->gameObject()->GetComponentsInChildren(colliders, true);
        for (const engine::Collider* collider : colliders) {
            if (collider->gameObject()->tag == "Player") {
                return collider->gameObject()->layer();
            }
        }
        return -1;
    }

    // Holds the arrow keys that walk the user's fighter toward the point on the floor, as the island's
    // camera shows the way (the keys steer in the camera's frame), each axis only while it is well off.
    static void SteerWithKeysTowards(const glm::vec3& point) {
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        glm::vec3 way = point - RootOf(*Self());
        glm::vec3 right = camera->transform()->right();
        glm::vec3 ahead = camera->transform()->forward();
        way.y = right.y = ahead.y = 0;
        const glm::vec2 onScreen(glm::dot(way, glm::normalize(right)), glm::dot(way, glm::normalize(ahead)));
        const float dead = 0.3f * std::max(std::abs(onScreen.x), std::abs(onScreen.y));
        HoldKeys(std::abs(onScreen.x) > dead ? onScreen.x : 0, std::abs(onScreen.y) > dead ? onScreen.y : 0);
    }
    static bool Shown(int32_t id) {
        const Framework::UIController* screen = MainObject()->uiMgr->Find(id);
        return screen && screen->isShown();
    }
    // Neither a finger nor the mouse is on the screen: the keys alone steer.
    static bool NoPointerDown() { return engine::Input::touchCount() == 0 && !engine::Input::GetMouseButton(0); }

    size_t fromFight = 0;
};

TEST_F(HomeSceneRunTest, FromTheLandingOnTheIslandRunsPastTheSpotsSetUpWithoutAnErrorLine) {
    ToHomeFromTheFight();
    // Five seconds: the doors come back after one, the furniture spots set themselves up after four.
    Frames(60 * 5);
    for (size_t i = fromFight; i < log.lines.size(); ++i) {
        EXPECT_NE(log.lines[i].rfind("error", 0), 0u) << log.lines[i];
    }
}

TEST_F(HomeSceneRunTest, FromTheLandingTheFighterWalksThroughTheFrontDoorIntoTheLivingRoom) {
    ToHomeFromTheFight();
    const glm::vec3 landed = RootOf(*Self());
    EXPECT_LT(glm::distance(glm::vec2(landed.x, landed.z), glm::vec2(0, -3)), 3.0f) << "under the coin rain";
    UntilTheFighterIsFree();
    std::vector<PlayerEntries*> zones;
    for (const char* path : {"World/House/HomeZone", "World/House/HouseView"}) {
        engine::GameObject* zone = engine::GameObject::Find(path);
        ASSERT_NE(zone, nullptr) << path;
        zones.push_back(zone->AddComponent<PlayerEntries>());
    }

    HoldKeys(0, 1);
    float lowest = landed.y;
    const int frames = FramesUntil(
        [&] {
            lowest = std::min(lowest, RootOf(*Self()).y);
            return RootOf(*Self()).z > 15.0f;
        },
        kRoundFrames);
    const glm::vec3 at = RootOf(*Self());
    EXPECT_GE(frames, 0) << "the fighter stopped at " << at.x << ", " << at.z;
    EXPECT_GT(lowest, -0.5f) << "the fighter kept to the floor";
    EXPECT_LT(std::abs(at.x), 4.5f) << "inside the living room, between its side walls";
    for (const PlayerEntries* zone : zones) {
        EXPECT_EQ(zone->count, 1) << zone->gameObject()->name << " saw the fighter come in";
    }
}

TEST_F(HomeSceneRunTest, EveryZoneOfTheIslandAnswersTheFightersPlayerCollider) {
    ToHomeFromTheFight();
    const int player = PlayerLayer();
    ASSERT_GE(player, 0) << "the user's fighter carries a collider tagged Player";
    const engine::GameObject* world = engine::GameObject::Find("World");
    ASSERT_NE(world, nullptr);
    int zones = 0;
    // The coin-round pad is found hidden, as it waits for the meter.
    for (const char* parent : {"House", "WeaponGallery", "ToBonusCoin", "BattleCardZone", "ClosetIslet"}) {
        const engine::Transform* root = world->transform()->Find(parent);
        ASSERT_NE(root, nullptr) << parent;
        std::vector<engine::Collider*> colliders;
        root->gameObject()->GetComponentsInChildren(colliders, true);
        for (const engine::Collider* collider : colliders) {
            if (collider->isTrigger()) {
                ++zones;
                EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(collider->gameObject()->layer(), player))
                    << collider->gameObject()->name;
            }
        }
    }
    EXPECT_GE(zones, 15 + 5 + 6 + 2) << "the spots, stand zones, weapon stands and camera zones";
}

TEST_F(HomeSceneRunTest, WalkingOntoTheBattleCardsPadWithTheKeysAloneFillsItsRingAndOpensTheCards) {
    ToHomeFromTheFight();
    UntilTheFighterIsFree();
    const engine::GameObject* pad = engine::GameObject::Find("World/BattleCardZone");
    ASSERT_NE(pad, nullptr);
    const CommonTrigger* zone = pad->GetComponent<CommonTrigger>();
    ASSERT_NE(zone, nullptr);
    const glm::vec3 padAt = pad->transform()->position();

    const int walked = FramesUntil([] { return Shown(Framework::CircleTipsUI); }, kRoundFrames,
                                   [&](int) {
                                       ASSERT_TRUE(NoPointerDown());
                                       SteerWithKeysTowards(padAt);
                                   });
    const glm::vec3 at = RootOf(*Self());
    ASSERT_GE(walked, 0) << "no ring on the way; the fighter stopped at " << at.x << ", " << at.z;
    const auto* ring = dynamic_cast<const UICircleTipsHandler*>(MainObject()->uiMgr->Find(Framework::CircleTipsUI)->handler());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->triggerType(), ETriggerType::BattleCard) << "the pad's ring, opened on stepping in";

    // Standing still on the pad with every key let go, the ring fills in the pad's time, as after a
    // finger is lifted there.
    HoldKeys(0, 0);
    const int filled = FramesUntil([] { return Shown(Framework::BattleCard); }, kRoundFrames,
                                   [](int) { ASSERT_TRUE(NoPointerDown()); });
    EXPECT_GE(filled, static_cast<int>(zone->totalTime * 60) - 2);
    EXPECT_LE(filled, static_cast<int>(zone->totalTime * 60) + 6);
    EXPECT_FALSE(Shown(Framework::CircleTipsUI)) << "the full ring closes";
}

} // namespace
} // namespace Zor
