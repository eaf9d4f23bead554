#include "PlaythroughSession.h"

#include <algorithm>
#include <string>
#include <vector>

namespace Zor {
namespace {

class PlaythroughTest : public PlaythroughSession {
protected:
    void SetUp() override {
        // The top bar's cup grant stands in for the dozen fights that earn the later cards, and the
        // every-match switch fills the coin round's meter with the tutorial's cups for the dozen more
        // that fill it.
        gmSwitches = {{"showMoreGold", true}, {"tobounceEveryMatch", true}};
        PlaythroughSession::SetUp();
    }

    // The whole session in the start scene's language, with the checks that hold all along.
    void PlayTheWholeSession(const std::string& name) {
        PlaySession();
        ASSERT_FALSE(HasFatalFailure()) << Joined(trace);
        PlayOn(name);
        ASSERT_FALSE(HasFatalFailure()) << Joined(trace);
        EXPECT_TRUE(errors.empty()) << Joined(errors) << "in the session\n" << Joined(trace);
        for (int32_t id :
             {Framework::BattleUI, Framework::TopUI, Framework::UIWin, Framework::WeaponItemUI,
              Framework::NoticeUI, Framework::CircleTipsUI, Framework::Matching, Framework::BattleCard,
              Framework::GetGrade, Framework::GetAward, Framework::SuperSkill, Framework::WeaponDetail,
              Framework::RandomProperty, Framework::GetProperty, Framework::UISetting,
              Framework::BuildingUI, Framework::BridgeUI, Framework::BasketBallUI, Framework::UIWeaponTryAds, Framework::UICommonAlert,
              Framework::ClosetUI, Framework::UIMatch, Framework::UINewWaponAds, Framework::BattleCoinUI,
              Framework::BonusCoinOverUI, Framework::UIZhuanPan, Framework::Desc}) {
            EXPECT_TRUE(screensSeen.count(id)) << "screen " << id << " never opened in\n" << Joined(trace);
        }
        RecordProperty("screens_reached", Reached());
    }
};

static bool Ascii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

TEST_F(PlaythroughTest, APlayersSessionFromAFreshDataFolderWritesNoErrorLine) {
    PlayTheWholeSession("羊驼玩家");
    EXPECT_FALSE(std::all_of(labelsShown.begin(), labelsShown.end(), Ascii)) << "the cards show no Chinese";
}

// The other language, set on the start scene as no screen offers a switch.
TEST_F(PlaythroughTest, TheSessionInEnglishWritesNoErrorLine) {
    language = 1;
    PlayTheWholeSession("Alpaca");
    EXPECT_FALSE(labelsShown.empty());
    for (const std::string& label : labelsShown) {
        EXPECT_TRUE(Ascii(label)) << label << " is not English";
    }
}

TEST_F(PlaythroughTest, TheSameSeedPlaysTheSameSession) {
    PlaySession();
    const std::vector<std::string> first = trace;
    TearDown();
    trace.clear();
    screensSeen.clear();
    SetUp();
    PlaySession();
    EXPECT_EQ(Joined(trace), Joined(first));
}

} // namespace
} // namespace Zor
