#include "CoinRoundFixture.h"

#include "data/archives/PlayerArchive.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "screens/coinround/UIBonusCoinHandler.h"

#include "engine/core/Time.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

#include <cmath>
#include <string>

namespace Zor {
namespace {

// Past the arena's edge and below the floor: where a coin pushed off the arena is judged.
const glm::vec3 kOffTheArena(14, -2, 0);

// The coin round as it runs, with its HUD as the spawning manager opened it.
class CoinRoundHudTest : public CoinRoundFixture {
protected:
    engine::GameObject* Hud() const {
        Framework::UIController* controller = main->uiMgr->Find(Framework::BattleCoinUI);
        return controller ? controller->view() : nullptr;
    }
    engine::GameObject* Child(const char* path) const {
        engine::Transform* found = Hud() ? Hud()->transform()->Find(path) : nullptr;
        return found ? found->gameObject() : nullptr;
    }
    std::string TextOf(const char* path) const {
        engine::GameObject* object = Child(path);
        return object ? object->GetComponent<engine::Text>()->text() : "(none)";
    }
    bool Shown(const char* path) const {
        engine::GameObject* object = Child(path);
        return object && object->activeInHierarchy();
    }
    // A coin of the kind put just off the arena as if the user had pushed it there.
    void PushOffByUser(size_t kind) {
        BonusPushObj* coin = PutCoin(kind, kOffTheArena);
        coin->lastHitRole = user;
        MoveCoin(coin, kOffTheArena);
    }
};

TEST_F(CoinRoundHudTest, TheHudShowsTheClockItsLastTenSecondsTheUsersTallyAndTheEndBanner) {
    ASSERT_NE(Hud(), nullptr) << "the coin round did not open its HUD";
    EXPECT_EQ(TextOf("CoinHolder/CoinCount"), "0");
    EXPECT_EQ(TextOf("DiamondHolder/Count"), "0");
    EXPECT_FALSE(Shown("BattleEndHolder"));

    // Each frame after a clock report: what the HUD shows for it.
    struct Seen {
        int whole;
        std::string clock;
        bool bigShown;
        std::string big;
    };
    std::vector<Seen> seen;
    size_t reports = secondsLeft.size();
    const PlayerBonusCoinHandler& tally = *main->selfBattlePlayer->pBonusCoin;
    int pushes = 0;
    while (battleEnds == 0 && Since() < 21) {
        Frames(1);
        if (secondsLeft.size() != reports) {
            reports = secondsLeft.size();
            seen.push_back({static_cast<int>(std::trunc(secondsLeft.back())), TextOf("CountdownHolder/ResumeTime"),
                            Shown("FinalCD"), TextOf("FinalCD/Text")});
            EXPECT_TRUE(Shown("CountdownHolder"));
            // Two coins and a diamond in the round's first seconds, judged in the frames after.
            if (pushes < 3) {
                PushOffByUser(pushes == 1 ? 1 : 0);
                ++pushes;
            }
        }
        EXPECT_EQ(TextOf("CoinHolder/CoinCount"), std::to_string(tally.bonusCoinCount()));
        EXPECT_EQ(TextOf("DiamondHolder/Count"), std::to_string(tally.bonusDiamondCount()));
    }
    ASSERT_EQ(battleEnds, 1);
    EXPECT_GT(tally.bonusCoinCount(), 0) << "no push paid the user";
    EXPECT_GT(tally.bonusDiamondCount(), 0);
    ASSERT_EQ(seen.size(), 20u);
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.whole);
        std::string clock = s.whole < 10 ? "00:0" : "00:";
        clock += std::to_string(s.whole);
        EXPECT_EQ(s.clock, clock);
        EXPECT_EQ(s.bigShown, s.whole > 0 && s.whole <= 10);
        EXPECT_EQ(s.big, std::to_string(s.whole));
    }

    // The end: the banner and no big countdown; the banner's hint waits 3.5 s, while the user falls.
    Frames(1);
    EXPECT_TRUE(Shown("BattleEndHolder"));
    EXPECT_FALSE(Shown("FinalCD"));
    const double end = battleEndTime;
    while (Hud() && engine::Time::time() - end <= UIBonusCoinHandler::kTipsDelay) {
        EXPECT_FALSE(Shown("BattleEndHolder/Tips"));
        Frames(1);
    }
    if (Hud()) {
        Frames(1);
        EXPECT_TRUE(Shown("BattleEndHolder/Tips"));
    }
    // The mask closes the banner.
    if (engine::GameObject* mask = Child("BattleEndHolder/BgMask")) {
        Tap(mask);
        EXPECT_FALSE(Shown("BattleEndHolder"));
    }
    ASSERT_GE(UntilStarted(GameType::Home), 0);
    EXPECT_EQ(Hud(), nullptr) << "the HUD stays open at home";
}

TEST_F(CoinRoundHudTest, TheWinningsAreSavedAsTheRoundEndsSoAQuitAtTheResultScreenKeepsThem) {
    const int goldBefore = PlayerArchive::gold();
    const int diamondsBefore = PlayerArchive::diamond();
    Frames(1);
    PushOffByUser(0);
    PushOffByUser(0);
    PushOffByUser(1);
    ASSERT_GE(FramesUntil([this] { return main->loadingScene; }), 0) << "the user never fell after the round";
    const int coins = main->bonusEatCoinCount;
    const int diamonds = main->bonusEatDiamondCount;
    // The spouts' coins the user's fighter happens to shove off count as well.
    EXPECT_GE(coins, 2);
    EXPECT_GE(diamonds, 1);
    EXPECT_EQ(PlayerArchive::gold(), goldBefore + coins);
    EXPECT_EQ(PlayerArchive::diamond(), diamondsBefore + diamonds);
    ASSERT_GE(UntilStarted(GameType::Home), 0);
    // The result screen as the home island opens it; the player quits before pressing anything.
    main->uiMgr->OpenUISync(Framework::BonusCoinOverUI, {coins, diamonds});
    Frames(5);
    Restart();
    Boot();
    Frames(1);
    EXPECT_EQ(PlayerArchive::gold(), goldBefore + coins);
    EXPECT_EQ(PlayerArchive::diamond(), diamondsBefore + diamonds);
}

} // namespace
} // namespace Zor
