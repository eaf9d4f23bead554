/*
 * Exercises the coin drop of a home game in parts and as a whole: which pile a fight's size and
 * rank place, what a touch does to a coin or gate, how an amount is cut to an int, and a full fall
 * through the big pile. GenerateHomeCoin places the pile and sets isGenerCoin and birthY; the
 * fighter starts from that height, gates raise eatCoinMutiple, and coins add to eatCoinCount. Two
 * tests also compare the player's gold before and after.
 */
#include "tests/game/ItemTouch.h"
#include "tests/game/homecoins/CoinColumn.h"
#include "tests/game/rules/RulesFixture.h"

#include "data/archives/PlayerArchive.h"
#include "data/static/SDConstant.h"
#include "data/static/SDDropCoin.h"
#include "fighters/items/ItemCollisionHolder.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/IUIHandler.h"
#include "framework/screens/UIMgr.h"

#include "engine/physics/Collider.h"
#include "engine/scene/LayerMask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <memory>
#include <string>

namespace Zor {
namespace {

// Counts how often the screen it stands for opens and closes.
class CountingScreen : public Framework::IUIHandler {
public:
    // The registered screen is owned elsewhere, so the counts stay with the test and are reached
    // through pointers; both ints must outlive the screen's last call.
    CountingScreen(int* shown, int* closed) : shown_(shown), closed_(closed) {}
    void OnShow(const Data&) override { ++*shown_; }
    void OnClose() override { ++*closed_; }

private:
    int* shown_;
    int* closed_;
};

// The home island started without the user's fighter, its own coin rain taken down, so that each test
// places the coins, the drops and the fighter itself on the shipped templates and tables.
class HomeCoinDropTest : public RulesFixture {
protected:
    // The spawning manager is fetched only once the home game has started. The rain goes inactive
    // so that its coins cannot mix into the tally, and landing takes x and z from the first
    // rebirth point, with a height of 0.
    void SetUp() override {
        RulesFixture::SetUp();
        ASSERT_NE(StartHome(), nullptr);
        spawning = Spawning();
        ASSERT_NE(spawning, nullptr);
        if (engine::GameObject* rain = engine::GameObject::Find("World/CoinRain")) {
            rain->SetActive(false);
        }
        ASSERT_FALSE(Rules()->rebirthPointsList.empty());
        const glm::vec3 first = Rules()->rebirthPointsList.front();
        landing = {first.x, 0, first.z};
    }

    static float LowestDropHeight() {
        return static_cast<float>(StaticData::SDConstant::GetInt("RoleLowestDropHeight").value_or(-1));
    }
    // The drop of that template placed in the scene; null when none is.
    static engine::GameObject* PlacedDrop(const std::string& name) {
        return engine::GameObject::Find(name + "(Clone)");
    }

    GameResMng* spawning = nullptr;
    glm::vec3 landing{0};
};

TEST_F(HomeCoinDropTest, TheDropOfAFightsSizeAndRankIsPlacedOverTheLandingWithItsDropHeight) {
    struct Case {
        int fighters;
        int rank;
        const char* drop; // empty: no drop, the lowest drop height
        float birthY;
    };
    const float lowest = LowestDropHeight();
    ASSERT_GT(lowest, 0);
    const Case cases[] = {
        {3, 1, "CoinPileBig", 60}, {3, 2, "CoinPileSmall", 50}, {4, 4, "CoinPileSmall", 50},
        {5, 1, "CoinPileBig", 60}, {5, 3, "CoinPileSmall", 50},
        {5, 4, "", lowest},  // the row of that size and rank names no template
        {3, 5, "", lowest},  // a rank past every row of that size
        {6, 1, "", lowest},  // a fight of a size no row has
        {0, 1, "", lowest},  // home before any fight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fighters) + " fighters, rank " + std::to_string(c.rank));
        Main::Instance->lastFightPlayerCount = c.fighters;
        // Both outputs start at values the call must overwrite: birthY at -1, and isGenerCoin at
        // the opposite of what the case expects. For three fighters and rank 1 the flag starts
        // false and must become true; in a case without a drop it starts true and must be cleared.
        Rules()->birthY = -1;
        spawning->isGenerCoin = !*c.drop;
        spawning->GenerateHomeCoin(c.rank);
        EXPECT_FLOAT_EQ(Rules()->birthY, c.birthY);
        EXPECT_EQ(spawning->isGenerCoin, *c.drop != '\0');
        for (const char* name : {"CoinPileBig", "CoinPileSmall"}) {
            engine::GameObject* placed = PlacedDrop(name);
            EXPECT_EQ(placed != nullptr, std::string(name) == c.drop) << name;
            if (placed) {
                const glm::vec3 at = placed->transform()->position();
                EXPECT_FLOAT_EQ(at.x, landing.x);
                EXPECT_FLOAT_EQ(at.y, 0);
                EXPECT_FLOAT_EQ(at.z, landing.z);
                EXPECT_FALSE(CoinColumn(*placed).coins.empty());
                // Removed at once, or the next case's search by name would find this pile.
                engine::Runtime::Get().DestroyNow(placed);
            }
        }
    }
}

TEST_F(HomeCoinDropTest, ADropWhoseTemplateIsMissingDropsTheUserFromTheLowestHeightWithoutCoins) {
    // The reference edits the shared table itself, so the lookup in GenerateHomeCoin meets the bad
    // path; a copy would leave the table as it was.
    StaticData::SDDropCoin& row = StaticData::SDDropCoin::dataList.front();
    row.prefabPath = "NoSuchPile";
    // The row's number leaves out the user, while lastFightPlayerCount includes them, hence the
    // one added: a row with 2 stands for a fight of 3.
    Main::Instance->lastFightPlayerCount = row.totalAIRole + 1;
    spawning->GenerateHomeCoin(row.rank.front());
    EXPECT_FALSE(spawning->isGenerCoin);
    EXPECT_FLOAT_EQ(Rules()->birthY, LowestDropHeight());
}

TEST_F(HomeCoinDropTest, AFallThroughTheBigDropCountsTwoAfterOneGateAndFourAfterTwoButPaysNoGold) {
    int shown = 0;
    int closed = 0;
    Main::Instance->uiMgr->RegisterUI(Framework::EatCoinUI, 100, 0, "Assets/ABData/Prefabs/UI/UITestScreen",
                                      std::make_unique<CountingScreen>(&shown, &closed));
    Main::Instance->lastFightPlayerCount = 3;
    spawning->GenerateHomeCoin(1);
    ASSERT_TRUE(spawning->isGenerCoin);
    engine::GameObject* drop = PlacedDrop("CoinPileBig");
    ASSERT_NE(drop, nullptr);
    // Taken before the fall, so the expected amounts come from positions alone; the same pointers
    // serve afterwards to see that the coins and gates were used up.
    const CoinColumn column(*drop);
    const std::vector<int> expected = column.FallAmounts();
    // With two gates of factor 2, a coin above both is worth 1, one between them 1 x 2 = 2, and
    // one under both 1 x 2 x 2 = 4. Requiring all three values keeps the test from passing on a
    // pile whose gates change nothing.
    for (int worth : {1, 2, 4}) {
        EXPECT_NE(std::find(expected.begin(), expected.end(), worth), expected.end()) << "no coin worth " << worth;
    }
    const int total = std::accumulate(expected.begin(), expected.end(), 0);
    const int goldBefore = PlayerArchive::gold();
    const TallyRecorder tally(*spawning);

    // The user's fighter drops in from the drop's height over the landing spot, as a home game starts it.
    Role* self = MakeSelf(landing + glm::vec3(0, Rules()->birthY, 0));
    ASSERT_NE(self, nullptr);
    self->OnGameStart();
    ASSERT_TRUE(self->isLeafing);
    EXPECT_EQ(shown, 1) << "the coin counter opens as the fall through a drop starts";
    ASSERT_GE(FramesUntil([self] { return !self->isLeafing; }), 0) << "the user never landed";

    // Compares order as well as amounts, so a coin caught out of turn can fail here even when the
    // sum matches.
    EXPECT_EQ(tally.amounts, expected);
    EXPECT_TRUE(column.AllTaken());
    EXPECT_TRUE(column.AllPassed());
    EXPECT_EQ(spawning->eatCoinCount, total);
    EXPECT_EQ(closed, 1) << "the coin counter closes at the landing";
    EXPECT_EQ(PlayerArchive::gold(), goldBefore) << "the counter shows the coins; the gold stays";
}

TEST_F(HomeCoinDropTest, OnlyACharactersBodyTakesACoinOrOpensAGateAndEachActsOnce) {
    Role* self = MakeSelf(landing + glm::vec3(0, 1, 0));
    ASSERT_NE(self, nullptr);
    engine::GameObject* weapon = MakeShipped("Assets/ABData/Prefabs/Weapon/Bat_Ground", landing + glm::vec3(5, 0, 0));
    ASSERT_NE(weapon, nullptr);
    engine::Collider* weaponCollider = weapon->GetComponentInChildren<engine::Collider>();
    ASSERT_NE(weaponCollider, nullptr);
    struct Case {
        const char* what;
        engine::Collider* collider;
        bool acts;
    };
    const Case cases[] = {
        {"the fighter's body", ColliderOn(*self, "Role"), true},
        {"the fighter's pick-up sensor", ColliderOn(*self, "RolePick"), false},
        {"a weapon", weaponCollider, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.collider, nullptr);
        // Made anew for each case, since a used coin or gate keeps its flag and stays inactive.
        Coin* coin = MakeShipped("Assets/ABData/Prefabs/CommonItems/HomeCoin", {0, 30, 0})->GetComponent<Coin>();
        auto* gate = MakeShipped("Assets/ABData/Prefabs/CommonItems/CoinMultiGate", {0, 20, 0})->GetComponent<EatCoinMultiObj>();
        ASSERT_TRUE(coin && gate);
        spawning->eatCoinCount = 0;
        spawning->eatCoinMutiple = 1;
        // The gate comes first so that the coin counts at the raised multiplier. With a factor of
        // 2, the first round gives multiplier 2 and count 2; if the second round acted too, they
        // would end at 4 and 2 + 4 = 6.
        for (int touch = 0; touch < 2; ++touch) {
            gate->OnTriggerEnter(c.collider);
            Touch(*coin, c.collider);
        }
        EXPECT_FLOAT_EQ(spawning->eatCoinMutiple, c.acts ? gate->multi : 1);
        EXPECT_EQ(spawning->eatCoinCount, c.acts ? static_cast<int>(gate->multi) : 0);
        EXPECT_EQ(coin->hasEat, c.acts);
        EXPECT_EQ(gate->hasMulti, c.acts);
        EXPECT_EQ(coin->gameObject()->activeSelf(), !c.acts);
        EXPECT_EQ(gate->gameObject()->activeSelf(), !c.acts);
    }
}

TEST_F(HomeCoinDropTest, ACoinCountsTheWholePartOfItsWorthTimesTheMultiplier) {
    struct Case {
        float multiplier;
        int count;
        int added;
    };
    // The product is cut, not rounded: 1.5 x 3 = 4.5 adds 4, and 0.5 x 1 adds 0. A product beyond
    // the range of int must give the largest int, a case a plain cast cannot cover because C++
    // leaves it undefined.
    const Case cases[] = {
        {1, 1, 1}, {2, 1, 2}, {1.5f, 1, 1}, {1.5f, 3, 4}, {0.5f, 1, 0},
        {1e12f, 1, std::numeric_limits<int>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.multiplier) + " x " + std::to_string(c.count));
        spawning->eatCoinCount = 0;
        spawning->eatCoinMutiple = c.multiplier;
        const TallyRecorder tally(*spawning);
        spawning->HomeEatCoin(c.count);
        EXPECT_EQ(spawning->eatCoinCount, c.added);
        // An addition of 0 is still announced: for 0.5 x 1 the list must hold a single 0, not be
        // empty.
        EXPECT_EQ(tally.amounts, std::vector<int>{c.added});
    }
}

TEST_F(HomeCoinDropTest, ACoinTakenAfterTheLandingIsCountedNotPaidAndAHomeGameStartsTheCountAfresh) {
    Role* self = MakeSelf(landing + glm::vec3(0, 1, 0));
    ASSERT_NE(self, nullptr);
    spawning->HomeEatCoin(3);
    const int goldBefore = PlayerArchive::gold();
    Rules()->AfterSelfEndLeafing();
    Coin* coin = MakeShipped("Assets/ABData/Prefabs/CommonItems/HomeCoin", {0, 30, 0})->GetComponent<Coin>();
    ASSERT_NE(coin, nullptr);
    Touch(*coin, ColliderOn(*self, "Role"));
    // The 3 counted before the landing plus 1 for this coin at multiplier 1: the landing step does
    // not reset the count.
    EXPECT_EQ(spawning->eatCoinCount, 4);
    EXPECT_EQ(PlayerArchive::gold(), goldBefore) << "neither the landing nor a later coin pays";

    // These values, like the count of 4, differ from what a fresh start must leave, so the checks
    // below pass only if OnGameStart writes each of them.
    spawning->eatCoinMutiple = 4;
    spawning->isGenerCoin = true;
    Rules()->birthY = -1;
    spawning->OnGameStart();
    EXPECT_EQ(spawning->eatCoinCount, 0);
    EXPECT_FLOAT_EQ(spawning->eatCoinMutiple, 1);
    EXPECT_FALSE(spawning->isGenerCoin);
    EXPECT_FLOAT_EQ(Rules()->birthY, LowestDropHeight());
}

} // namespace
} // namespace Zor
