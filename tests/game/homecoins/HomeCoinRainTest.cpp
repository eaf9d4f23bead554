/*
 * Follows one complete fall through the rain that the home scene already holds, checking the
 * tally, the multiplier and the gold. The column predicts the amounts from heights while the
 * fighter is still falling, the recorder collects what the spawning manager raises, and the two
 * lists must agree. Gold is compared both in memory and as saved.
 */
#include "tests/game/homecoins/CoinColumn.h"
#include "tests/game/rounds/RoundFixture.h"

#include "data/archives/PlayerArchive.h"
#include "data/docs/DocMgr.h"
#include "data/docs/userInfo.pb.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Zor {
namespace {

// The shipped road home after the tutorial's fight: the user's fighter drops onto the home island
// through the coin rain the home scene holds over its landing spot.
class HomeCoinRainTest : public RoundFixture {
protected:
    // The gold the saved documents hold, as the next launch reads it.
    static int GoldOnDisk() {
        // A second document manager loads the saved documents, so the value does not come from the
        // running game's memory. Without a "Coin" entry the result is -1, which cannot be mistaken
        // for a balance of 0. The number is copied out before the object holding the documents is
        // destroyed.
        engine::GameObject* object = engine::GameObject::Create("DiskDocs");
        DocMgr* docs = object->AddComponent<DocMgr>();
        EXPECT_TRUE(docs->LoadAllDocument(""));
        const auto& counters = docs->commonItemDoc()->itemdic();
        const auto coin = counters.find("Coin");
        const int gold = coin != counters.end() ? static_cast<int>(coin->second) : -1;
        engine::Runtime::Get().DestroyNow(object);
        return gold;
    }
};

TEST_F(HomeCoinRainTest, TheFallHomeTakesEveryCoinAndDoublesThoseUnderTheGateButPaysNoGold) {
    ASSERT_NE(ToHome(), nullptr);
    GameResMng* spawning = Spawning();
    Role* self = Self();
    ASSERT_TRUE(spawning && self);
    ASSERT_TRUE(self->isLeafing) << "home starts with the user's fall";
    // The recorder hears only what is raised after it is made, so the count must still be 0 here
    // for its list to be complete.
    ASSERT_EQ(spawning->eatCoinCount, 0) << "a coin was taken before the home game started";
    engine::GameObject* rain = engine::GameObject::Find("World/CoinRain");
    ASSERT_NE(rain, nullptr) << "the home scene holds no coin rain";
    const CoinColumn column(*rain);
    ASSERT_GE(column.coins.size(), 2u);
    ASSERT_EQ(column.gates.size(), 1u);
    const std::vector<int> expected = column.FallAmounts();
    ASSERT_NE(std::find(expected.begin(), expected.end(), 1), expected.end()) << "no coin above the gate";
    ASSERT_NE(std::find(expected.begin(), expected.end(), 2), expected.end()) << "no coin below the gate";
    const int total = std::accumulate(expected.begin(), expected.end(), 0);
    const int goldBefore = PlayerArchive::gold();
    const TallyRecorder tally(*spawning);

    ASSERT_GE(FramesUntil([self] { return !self->isLeafing; }, kRoundFrames), 0) << "the user never landed";

    EXPECT_EQ(tally.amounts, expected);
    EXPECT_EQ(spawning->eatCoinCount, total);
    EXPECT_FLOAT_EQ(spawning->eatCoinMutiple, 2);
    EXPECT_TRUE(column.AllTaken());
    EXPECT_TRUE(column.AllPassed());
    EXPECT_FALSE(spawning->isGenerCoin) << "the scene's own coins are no coin drop";
    EXPECT_EQ(PlayerArchive::gold(), goldBefore) << "the coins of a fall home are shown, not paid";
    EXPECT_EQ(GoldOnDisk(), goldBefore);

    // Further frames give a late payment time to show.
    Frames(60);
    EXPECT_EQ(PlayerArchive::gold(), goldBefore);
}

} // namespace
} // namespace Zor
