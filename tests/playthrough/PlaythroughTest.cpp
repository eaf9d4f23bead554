#include "PlaythroughFixture.h"

#include "game/home/HomeMgr.h"

#include <string>
#include <vector>

namespace Zor {
namespace {

class PlaythroughTest : public PlaythroughFixture {
protected:
    static constexpr glm::vec3 kMainStage{8.5f, 0, 0};
    static constexpr glm::vec3 kBattleCardZone{-9.5f, 0, -6};
    static constexpr glm::vec3 kBeyondTheEdge{0, 0, -80};
    static inline const std::string kWeaponPanelClose = "UIWeaponItemPanel(Clone)/Bottom/Title/Button";
    static inline const std::string kSpeedUp = "UIWeaponItemPanel(Clone)/Bottom/Unlocking/OneBtn/GoldSpeedUp";

    // A fight from its start: the keys steer at the nearest enemy (the fighter's hands do the shoving)
    // until the fight is over; then the landing at home, where the player takes the result.
    void PlayFightAndLandHome(const std::string& what) {
        Trace(what + " at " + Where());
        const bool over = PlayUntil(
            [this] {
                SteerTowards(NearestEnemy());
                return !Started(GameType::NormalFight);
            },
            60 * 120);
        ReleaseKeys();
        Trace(what + " over at " + Where());
        ASSERT_TRUE(over) << what << " did not end";
        ASSERT_TRUE(PlayUntil([] { return Started(GameType::Home); })) << "home did not start after " << what;
        ASSERT_TRUE(PlayUntil([] { return Self() && !Self()->isLeafing; }))
            << "the fighter never landed at home";
        Trace("home at " + Where());
        // The landing shows the fight's result; the player takes it and the landing goes on to the
        // home screens.
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::UIWin); })) << "the landing shows no result";
        ASSERT_TRUE(PlayUntil([this] { return TapAt("UIWin(Clone)/Confirm"); }))
            << "the result has no confirm";
        ASSERT_TRUE(PlayUntil([] { return HomeMgr::instance && HomeMgr::instance->landingDone; }))
            << "the landing never reached the home screens";
        Trace("landed at " + Where());
    }

    // The session as far as it goes: the consent dialog, the tutorial's fight played by steering at
    // the enemies, the landing at home, the walk to the main stage and its weapon panel, the walk off
    // the island's edge to the next fight and its landing, the finger's drag onto the battle cards' pad.
    void PlaySession() {
        ASSERT_NE(Launch(), nullptr);
        ASSERT_TRUE(PlayUntil([] { return engine::GameObject::Find("UIPrivacy(Clone)") != nullptr; }))
            << "a first launch with a window asks for consent";
        ASSERT_TRUE(TapAt("UIPrivacy(Clone)/Bg/Agree"));
        EXPECT_TRUE(PlayerArchive::privacy()) << "the answer is stored";

        ASSERT_TRUE(PlayUntil([] { return Started(GameType::NormalFight); }))
            << "the tutorial's fight never started";
        PlayFightAndLandHome("the tutorial's fight");
        ExpectDocumentsOnDiskMatch("after the tutorial's fight");

        ASSERT_TRUE(WalkTo(kMainStage, 0.8f)) << "the fighter never reached the main stage";
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::WeaponItemUI); }, 60 * 4))
            << "standing on the main stage opens no weapon panel";
        const std::string price = TextAt(kSpeedUp + "/Gold/Text");
        Trace("speed-up price " + price);
        const int diamonds = PlayerArchive::diamond();
        ASSERT_TRUE(TapAt(kSpeedUp)) << ButtonsOn(Framework::WeaponItemUI);
        Play();
        // A new player's few diamonds buy no speed-up: the game says so and takes nothing.
        ASSERT_LT(diamonds, std::stoi(price));
        EXPECT_EQ(PlayerArchive::diamond(), diamonds);
        EXPECT_TRUE(Shown(Framework::NoticeUI));
        ASSERT_TRUE(TapAt(kWeaponPanelClose));
        EXPECT_TRUE(PlayUntil([] { return !Shown(Framework::WeaponItemUI); }, 60 * 2)) << "the panel stays";
        ExpectDocumentsOnDiskMatch("after the weapon panel");
        ExpectTopBarShowsThePurse("after the weapon panel");

        // Off the island's edge the next fight begins.
        ASSERT_TRUE(PlayUntil([this] {
            SteerTowards(kBeyondTheEdge);
            return !Started(GameType::Home);
        })) << "walking off home leads nowhere, at "
            << Where();
        ReleaseKeys();
        Trace("left home at " + Where());
        ASSERT_TRUE(PlayUntil([] { return Started(GameType::NormalFight); })) << "no fight after home";
        PlayFightAndLandHome("the second fight");
        ExpectDocumentsOnDiskMatch("after the second fight");
        ExpectTopBarShowsThePurse("after the second fight");

        ASSERT_TRUE(WalkTo(kBattleCardZone, 0.8f, true)) << "the fighter never reached the battle cards' pad";
        // The pad's ring fills while the fighter stands on it, then the battle cards open.
        ASSERT_TRUE(PlayUntil([] { return Shown(Framework::BattleCard); }, 60 * 4))
            << "the battle cards' pad opens no cards\n"
            << ButtonsOn(Framework::CircleTipsUI);
        ExpectDocumentsOnDiskMatch("at the battle cards");
    }
};

TEST_F(PlaythroughTest, APlayersSessionFromAFreshDataFolderWritesNoErrorLine) {
    PlaySession();
    EXPECT_TRUE(errors.empty()) << Joined(errors) << "in the session\n" << Joined(trace);
    for (int32_t id :
         {Framework::BattleUI, Framework::TopUI, Framework::UIWin, Framework::WeaponItemUI,
          Framework::NoticeUI, Framework::CircleTipsUI, Framework::Matching, Framework::BattleCard}) {
        EXPECT_TRUE(screensSeen.count(id)) << "screen " << id << " never opened in\n" << Joined(trace);
    }
    std::string reached;
    for (int32_t id : screensSeen) {
        reached += std::to_string(id) + " ";
    }
    RecordProperty("screens_reached", reached);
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
