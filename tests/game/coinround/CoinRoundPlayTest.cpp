#include "CoinRoundFixture.h"

#include "data/archives/PlayerArchive.h"
#include "data/static/SDBonusGameGener.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"

#include <glm/geometric.hpp>
#include <map>

namespace Zor {
namespace {

// A whole coin round played by the user on the keyboard against the row's idle opponents: the user
// walks to the nearest coin it has not pushed yet, and every coin its pusher has marked gets a shove
// toward the nearest edge, as the plank gives it.
class CoinRoundPlayTest : public CoinRoundFixture {
protected:
    struct Result {
        int coins = 0;
        int diamonds = 0;
        int coinEvents = 0;
        int diamondEvents = 0;
        int thrown = 0;
        bool operator==(const Result&) const = default;
    };

    void TearDown() override {
        engine::Input::Reset();
        CoinRoundFixture::TearDown();
    }

    Result PlayRound() {
        engine::Runtime::Get().AddSystem(&engine::InputSystem::Get());
        const StaticData::SDBonusGameGener* row = StaticData::SDBonusGameGener::First();
        EXPECT_NE(row, nullptr);
        const std::vector<Role*> everyone = Fighters();
        EXPECT_EQ(static_cast<int>(everyone.size()), row ? row->generateCount + 1 : 1);
        EXPECT_TRUE(Land(everyone));
        while (!plus->battleEnd) {
            Steer();
            Shove();
            Frames(1);
        }
        Walk(glm::vec3(0));
        const PlayerBonusCoinHandler& tally = *main->selfBattlePlayer->pBonusCoin;
        return {tally.bonusCoinCount(), tally.bonusDiamondCount(), selfCoinEvents, selfDiamondEvents,
                plus->totalCoinCount()};
    }
    void Steer() const {
        const glm::vec3 root = Flat(user->rCurPosRoot->position());
        const BonusPushObj* target = nullptr;
        float nearest = 0;
        for (const BonusPushObj* coin : CoinsInPlay()) {
            const glm::vec3 at = Flat(coin->transform()->position());
            const float distance = glm::distance(root, at);
            // Coins piled against the rim are left alone: the fighter would walk into the wall.
            const bool reachable =
                glm::length(at) < kReach && coin->CanEat() && coin->lastHitRole.get() != user;
            if (reachable && (!target || distance < nearest)) {
                target = coin;
                nearest = distance;
            }
        }
        Walk(target ? Flat(target->transform()->position()) - root : glm::vec3(0));
    }
    // Every coin the user's pusher has marked since the last shove flies toward the nearest edge.
    void Shove() {
        for (BonusPushObj* coin : CoinsInPlay()) {
            if (coin->lastHitRole.get() != user || !coin->CanEat() || !coin->rigid) {
                continue;
            }
            const auto last = shoved.find(coin);
            if (last != shoved.end() &&
                engine::Time::time() - last->second < RoleBonusCoinPlus::kSelfJudgeTime) {
                continue;
            }
            shoved[coin] = engine::Time::time();
            const glm::vec3 out =
                glm::normalize(Flat(coin->transform()->position()) + glm::vec3(1e-3f, 0, 0));
            coin->rigid->AddForce(out * kShove + glm::vec3(0, kLift, 0), engine::ForceMode::VelocityChange);
        }
    }
    // Holds the arrow keys of the nearest of the eight key directions.
    static void Walk(const glm::vec3& dir) {
        const float length = glm::length(dir);
        const glm::vec3 unit = length > 0 ? dir / length : dir;
        engine::Input::InjectKey(engine::KeyCode::D, unit.x > kKeyAxis);
        engine::Input::InjectKey(engine::KeyCode::A, unit.x < -kKeyAxis);
        engine::Input::InjectKey(engine::KeyCode::W, unit.z > kKeyAxis);
        engine::Input::InjectKey(engine::KeyCode::S, unit.z < -kKeyAxis);
    }
    static glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0, v.z}; }

    // The key direction's share of a direction from which its key is held: 8 directions.
    static constexpr float kKeyAxis = 0.38f;
    // Coins farther from the centre are not walked to.
    static constexpr float kReach = 9.5f;
    // The plank's shove on a coin it holds, in m/s: outward and a little up.
    static constexpr float kShove = 5;
    static constexpr float kLift = 1;

    // When each coin was last shoved.
    std::map<const BonusPushObj*, float> shoved;
};

TEST_F(CoinRoundPlayTest, TheUserPushesCoinsOffTheArenaAndTakesThemHomeWhenItFalls) {
    PlayerArchive::AddBonusCoinCups(20);
    ASSERT_EQ(PlayerArchive::toBonusCoinCups(), 20);
    const Result result = PlayRound();
    EXPECT_GT(result.coins, 0) << "the scripted pusher earned nothing";
    EXPECT_EQ(result.coinEvents, result.coins) << "every coin is worth 1 and tells the user once";
    EXPECT_EQ(result.diamondEvents, result.diamonds);
    EXPECT_EQ(battleEnds, 1);

    // The floor gives way after the round: the user's fighter falls, the game ends and the winnings go home.
    ASSERT_GE(FramesUntil([this] { return main->loadingScene; }), 0) << "the user never fell after the round";
    EXPECT_TRUE(user->IsDead);
    EXPECT_EQ(Main::CurGameType(), GameType::Home);
    EXPECT_EQ(PlayerArchive::toBonusCoinCups(), 0);
    EXPECT_EQ(main->bonusEatCoinCount, result.coins);
    EXPECT_EQ(main->bonusEatDiamondCount, result.diamonds);
    ASSERT_GE(UntilStarted(GameType::Home), 0);
}

TEST_F(CoinRoundPlayTest, TheSameSeedPlaysTheSameRound) {
    const Result first = PlayRound();
    TearDown();
    shoved.clear();
    SetUp();
    const Result second = PlayRound();
    EXPECT_EQ(first, second);
    EXPECT_GT(first.thrown, 0);
}

} // namespace
} // namespace Zor
