#include "tests/game/boot/BootFixture.h"

#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "game/rules/GameRuleMng.h"
#include "services/analytics/GAMgr.h"
#include "services/desktop/DesktopPublisherSdk.h"
#include "services/sdk/DorvikMgr.h"

#include <algorithm>

namespace Zor {
namespace {

using Calls = std::vector<std::string>;

// A new player's run of the shipped game with the publisher SDK scripted: the tutorial's first fight
// is played and ends the way the rules end it when the user's fighter dies.
class GuideInPlayTest : public BootFixture {
protected:
    // Frames until the condition holds, at most a minute of them; false when it never did.
    static bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 60 * 60 && !done(); ++i) {
            Step();
        }
        return done();
    }
    static bool Started(GameType type) {
        const Main* main = Main::Instance.get();
        return main && main->isStartGame && !main->loadingScene && Main::CurGameType() == type;
    }
    // The analytics calls the SDK received, with the frame each arrived at.
    void Collect() {
        for (size_t i = seen; i < services->calls.size(); ++i) {
            if (services->calls[i].rfind("SendEvent", 0) == 0) {
                events.push_back(services->calls[i]);
                frames.push_back(frame);
            }
        }
        seen = services->calls.size();
        ++frame;
    }
    bool FramesCollectingUntil(const std::function<bool()>& done) {
        return FramesUntil([&] {
            Collect();
            return done();
        });
    }

    ScriptedServices* services = nullptr;
    Calls events;
    std::vector<int> frames;
    size_t seen = 0;
    int frame = 0;
};

TEST_F(GuideInPlayTest, TheTutorialFightReportsItsStartItsStepAndItsEndOneEventEveryTwoSeconds) {
    services = BootScripted();
    ASSERT_NE(services, nullptr);
    ASSERT_EQ(PlayerArchive::guideStep(), "firstBattle");
    ASSERT_TRUE(FramesCollectingUntil([] { return Started(GameType::NormalFight); }));
    ASSERT_NE(main->gameRuleMng.get(), nullptr);
    main->gameRuleMng->OnSelfDead();
    EXPECT_EQ(PlayerArchive::guideStep(), "secondBattle");
    const std::string weapon = WeaponArchives::curUseWeapon();
    ASSERT_FALSE(weapon.empty());
    ASSERT_TRUE(FramesCollectingUntil([&] { return events.size() >= 8; })) << ::testing::PrintToString(events);

    // The battle screen reports the fight's length (in whole tens of seconds) and the kill camera's
    // showings as it closes, before the rank.
    EXPECT_EQ(events, (Calls{"SendEvent firstEnterGame", "SendEvent finishFristBattleGuide",
                             R"(SendEventWithAttr battleTime {"totalCnt":"1_0"})",
                             R"(SendEventWithAttr battleKill {"totalCnt":"1_0"})",
                             R"(SendEventWithAttr battlerank {"rank":"1_)" + std::to_string(main->selfLastRank) + "\"}",
                             R"(SendEventWithAttr totalBattleCnt {"totalCnt":"1"})",
                             R"(SendEventWithAttr singleBattleCnt {"totalCnt":"1"})",
                             R"(SendEventWithAttr weaponUse {"totalCnt":")" + weapon + "\"}"}));
    for (size_t i = 1; i < frames.size(); ++i) {
        EXPECT_GT((frames[i] - frames[i - 1]) * kFrame, GAMgr::kSendInterval) << events[i];
    }
    EXPECT_TRUE(FramesUntil([] { return Started(GameType::Home); })) << "the road goes on home";
}

TEST_F(GuideInPlayTest, TheDesktopStandInAcceptsTheEventsAndWritesThemToTheLog) {
    struct DesktopSdk {
        DesktopSdk() { DesktopPublisherSdk::Install(); }
        ~DesktopSdk() { DesktopPublisherSdk::Uninstall(); }
    } desktop;
    main = BuildLaunch();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(FramesUntil([] { return Started(GameType::NormalFight); }));
    main->gameRuleMng->OnSelfDead();
    EXPECT_TRUE(FramesUntil([&] { return log.Contains("weaponUse"); }));
    EXPECT_TRUE(log.Contains("info: [DesktopSdk] analytics event finishFristBattleGuide"));
    EXPECT_TRUE(log.Contains(R"(info: [DesktopSdk] analytics event singleBattleCnt {"totalCnt":"1"})"));
}

} // namespace
} // namespace Zor
