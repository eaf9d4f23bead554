/*
 * Opens the coin-round result screen with fixed winnings and checks its arithmetic, its swinging
 * arrow and what each way of leaving it adds to the player's stored gold and diamonds. Start boots
 * the game into the first fight, raises the battle count, notes the balances and only then opens
 * the screen, so every later check is relative to that baseline. The other helpers find objects by
 * path in the open view, tap them or set the arrow. The archive outlives a restart, which lets one
 * test run several takes in a row and confirm each credit after a reload.
 */
#include "tests/game/road/RoadFixture.h"
#include "tests/support/ScriptedPublisherSdk.h"

#include "data/archives/PlayerArchive.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "screens/coinround/UIBonusCoinOverHandler.h"

#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Text.h"

#include <string>
#include <vector>

namespace Zor {
namespace {

// The coin-round result opened over a running game with the winnings of a round, whose base the
// round's end already credited; the publisher SDK is scripted.
class CoinRoundResultTest : public RoadFixture {
protected:
    static constexpr int kGold = 120;
    static constexpr int kDiamonds = 3;

    void Start(int battles, std::vector<std::string> rewardAnswer) {
        sdk.rewardAnswer = std::move(rewardAnswer);
        main = Boot(true);
        ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
        // The count can only be raised here, so a stored count already above the wanted one fails
        // the assertion below. Asking for 0 therefore requires that nothing has been counted yet.
        while (PlayerArchive::battleCnt() < battles) {
            PlayerArchive::AddBattleCnt();
        }
        ASSERT_EQ(PlayerArchive::battleCnt(), battles);
        // Read on each start, since credits from earlier takes are still in the archive.
        gold = PlayerArchive::gold();
        diamonds = PlayerArchive::diamond();
        main->uiMgr->OpenUISync(Framework::BonusCoinOverUI, {kGold, kDiamonds});
        handler = main->uiMgr->GetUIHandler<UIBonusCoinOverHandler>(Framework::BonusCoinOverUI);
        ASSERT_NE(handler, nullptr);
    }
    engine::GameObject* Child(const std::string& path) const {
        Framework::UIController* controller = main->uiMgr->Find(Framework::BonusCoinOverUI);
        engine::GameObject* view = controller ? controller->view() : nullptr;
        engine::Transform* found = view ? view->transform()->Find(path) : nullptr;
        return found ? found->gameObject() : nullptr;
    }
    // A closed screen has no view to search, so the lookup yields null instead of failing.
    bool Open() const { return Child("BG") != nullptr; }
    bool Shown(const std::string& path) const {
        engine::GameObject* object = Child(path);
        return object && object->activeInHierarchy();
    }
    void Click(const std::string& path) {
        engine::GameObject* object = Child(path);
        ASSERT_NE(object, nullptr) << path;
        Tap(object);
    }
    // The arrow put at an angle; the next frame reads its band.
    void PutArrow(float angle) {
        Child("BG/Panel/Container/TurnArrow")->transform()->SetLocalEulerAngles(glm::vec3(0, 0, angle));
        Frames(1);
    }

    ScriptedPublisherSdk sdk;
    Main* main = nullptr;
    UIBonusCoinOverHandler* handler = nullptr;
    int gold = 0;
    int diamonds = 0;
};

TEST_F(CoinRoundResultTest, TheBandUnderTheArrowIsItsMultiplier) {
    // The half turn from 90 to -90 splits into five bands of 36 degrees, with borders at 54, 18,
    // -18 and -54. A border belongs to the higher multiplier: 54 gives 2 and -54 gives 5, while
    // -53.9 is still 4.
    const std::pair<float, int> cases[] = {{90, 1}, {60, 1}, {54, 2}, {18.5f, 2}, {0, 3}, {-18, 4},
                                           {-53.9f, 4}, {-54, 5}, {-89.99f, 5}};
    for (const auto& [angle, band] : cases) {
        EXPECT_EQ(UIBonusCoinOverHandler::BandOf(angle), band) << angle;
    }
    // Both sides of each step are tried: 200 still gives 15 icons and 201 gives 26, 500 gives 26
    // and 501 gives 40.
    const std::pair<int, int> icons[] = {{0, 0}, {7, 7}, {200, 15}, {201, 26}, {500, 26}, {501, 40}, {1000, 40}};
    for (const auto& [amount, count] : icons) {
        EXPECT_EQ(UIBonusCoinOverHandler::IconCount(amount), count) << amount;
    }
}

TEST_F(CoinRoundResultTest, TheArrowSwingsBetweenTheEndsAndLightsTheBandUnderIt) {
    Start(0, {});
    EXPECT_TRUE(handler->inTableRolling);
    // Each extreme starts at the opposite end, so the first sampled angle replaces both.
    float lowest = 90;
    float highest = -90;
    int turnsBack = 0;
    bool right = true;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Frames(1);
        lowest = std::min(lowest, handler->tableRollingAngle);
        highest = std::max(highest, handler->tableRollingAngle);
        // Adds 1 in a frame whose direction differs from the frame before.
        turnsBack += handler->tableRollingRight != right;
        right = handler->tableRollingRight;
        int lit = 0;
        for (int k = 1; k <= 5; ++k) {
            lit += Shown("BG/Panel/Container/TurnTable/HighlightParent/Band" + std::to_string(k));
        }
        EXPECT_EQ(lit, 1);
    }
    EXPECT_GT(lowest, -90.0f);
    EXPECT_LT(highest, 90.0f);
    EXPECT_LT(lowest, -85.0f);
    EXPECT_GE(turnsBack, 2) << "the arrow never swung back";
}

// The battle counts only grow from case to case, as the stored count does.
struct Take {
    const char* name;
    int battles;
    // The arrow's angle when stopped; none for the plain take.
    float angle;
    bool stop;
    // The callbacks the scripted SDK gives for the video, in order. OnAdClose without OnReward
    // leaves the factor at 1.
    std::vector<std::string> rewardAnswer;
    // The factor credited in the end (1: only the base, which the round's end credited).
    int factor;
    bool finalPanel;
};

TEST_F(CoinRoundResultTest, EachWayOfTakingTheWinningsCreditsItsTotalAndAQuitAfterTheRewardKeepsIt) {
    // The angles 36, -36 and -72 are the middles of bands 2, 4 and 5, and 0 is the middle of band
    // 3, so a small swing before the click cannot change the band.
    const Take takes[] = {
        {"x3 free in the first battles", 2, 0, true, {}, 3, false},
        {"taken as they are", 3, 0, false, {}, 1, false},
        {"x2 after a rewarded video", 3, 36, true, {"OnReward", "OnAdClose"}, 2, true},
        {"video closed early: taken as they are", 3, -36, true, {"OnAdClose"}, 1, false},
        {"x5 after a rewarded video", 5, -72, true, {"OnReward", "OnAdClose"}, 5, true},
    };
    for (const Take& take : takes) {
        SCOPED_TRACE(take.name);
        Start(take.battles, take.rewardAnswer);
        if (take.stop) {
            PutArrow(take.angle);
            Click("BG/Panel/Container/AdsBtn");
            EXPECT_FALSE(handler->inTableRolling);
            // The band's flash plays out before the multiplier is paid.
            Frames(30);
            EXPECT_EQ(PlayerArchive::gold(), gold);
            Frames(60);
        }
        // The base is not credited again: x3 on 120 gold and 3 diamonds adds 240 and 6, and a
        // factor of 1 adds nothing.
        const int extra = take.factor - 1;
        EXPECT_EQ(Shown("BG/Panel/Final"), take.finalPanel);
        if (take.finalPanel) {
            EXPECT_EQ(Child("BG/Panel/Final/Title/Gold/Text")->GetComponent<engine::Text>()->text(),
                      UIBonusCoinOverHandler::FactorText(kGold, take.factor));
            // Paid with the reward: a quit on the final panel keeps it.
            EXPECT_EQ(PlayerArchive::gold(), gold + kGold * extra);
            Click("BG/Panel/Final/Confrim");
        } else if (Open()) {
            // Reached only if the screen is still open without a final panel; taking the winnings
            // this way must leave the balances as the factor says.
            Click("BG/Panel/Container/NormalBtn");
        }
        EXPECT_FALSE(Open());
        EXPECT_EQ(PlayerArchive::gold(), gold + kGold * extra);
        EXPECT_EQ(PlayerArchive::diamond(), diamonds + kDiamonds * extra);
        Restart();
        // The new main object is not kept, because the checks below read only the archive and the
        // next Start renews main and handler.
        Boot();
        Frames(1);
        EXPECT_EQ(PlayerArchive::gold(), gold + kGold * extra) << "after a reload";
        EXPECT_EQ(PlayerArchive::diamond(), diamonds + kDiamonds * extra);
        // Ends the reloaded run so that the next take can boot afresh.
        Restart();
    }
}

} // namespace
} // namespace Zor
