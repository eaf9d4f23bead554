/*
 * Checks which analytics events the producer makes from game actions, with their ids and JSON
 * records. Tables pair an action with the exact SDK calls expected; StartPlayer stores the
 * player's tutorial step and fight count, and Sent runs the action, lets the queue empty over
 * enough frames and takes the calls. The stored player state decides part of the output, so a
 * launch has to come before the action. The tutorial tests also follow a step from its report to
 * its change in the player's records.
 */
#include "AnalyticsFixture.h"

#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"

namespace Zor {
namespace {

using GSEventControllerTest = AnalyticsTest;

// One row of the event table: an action on a controller and what the SDK has to receive for it.
struct EventCase {
    const char* name;
    std::function<void(GSEventController&)> send;
    // Compared whole and in order, so an extra call fails the row; an empty list means that the
    // action must send nothing.
    Calls calls;
};

// A player with 9 fights stored, fighting with the default weapon "Spear".
TEST_F(GSEventControllerTest, EachEventReachesTheSdkWithItsIdAndRecord) {
    // With 9 fights stored, rank uses the count as it stands (9_3), while fight time and hits use
    // the next one (10_40, 10_5), as they are sent before the count is raised. Separators differ
    // by event: a match joins "Match_3" and 2 to "Match_32" and an upgrade gives "Bow3", but an
    // upgrade by video or diamonds gives "Bow_4". Eaten coins are cut to whole tens, so 57 becomes
    // 50 and 9 becomes 0. In the last row the byte 0xff is not valid UTF-8 and comes out as the
    // replacement character, bytes ef bf bd.
    const EventCase cases[] = {
        {"rank after the count was raised", [](auto& c) { c.SendRank(3); },
         {R"(SendEventWithAttr battlerank {"rank":"9_3"})"}},
        {"fight end", [](auto& c) { c.SendFinishBattle(); },
         {R"(SendEventWithAttr totalBattleCnt {"totalCnt":"9"})", R"(SendEventWithAttr singleBattleCnt {"totalCnt":"1"})",
          R"(SendEventWithAttr weaponUse {"totalCnt":"Spear"})"}},
        {"match", [](auto& c) { c.SendMatch("Match_3", 2); }, {R"(SendEventWithAttr Match {"data":"Match_32"})"}},
        {"fight time of the coming count", [](auto& c) { c.SendBattleTime(40); },
         {R"(SendEventWithAttr battleTime {"totalCnt":"10_40"})"}},
        {"hits", [](auto& c) { c.SendBattleKill(5); }, {R"(SendEventWithAttr battleKill {"totalCnt":"10_5"})"}},
        {"award", [](auto& c) { c.SendGetAward("Card_2", false); },
         {R"(SendEventWithAttr getAward {"itemId":"Card_2"})"}},
        {"award after a video", [](auto& c) { c.SendGetAward("Card_2", true); },
         {R"(SendEventWithAttr getAward {"itemId":"Card_2"})", R"(SendEventWithAttr ADBattleCard {"data":"Card_2"})"}},
        {"tripled coins", [](auto& c) { c.SendTribbleGoldAds(300, 6, 3); },
         {R"(SendEventWithAttr ADTribbleGold {"data":"300_6_3"})"}},
        {"trial from the window", [](auto& c) { c.SendWeaponTryAdsFromWindow("Bow"); },
         {R"(SendEventWithAttr ADTryWeaponFromWindow {"data":"Bow"})"}},
        {"trial", [](auto& c) { c.SendWeaponTryAds("Bow"); }, {R"(SendEventWithAttr ADTryWeapon {"data":"Bow"})"}},
        {"costume trial", [](auto& c) { c.SendDressTryAds("Dress_3"); },
         {R"(SendEventWithAttr ADTryDress {"data":"Dress_3"})"}},
        {"offer", [](auto& c) { c.SendSpeicalAds("DoubleCup"); },
         {R"(SendEventWithAttr SpeicalAds {"data":"DoubleCup"})"}},
        {"super skill by video", [](auto& c) { c.SendUnlockSuperSkillAds("Bow", true); },
         {R"(SendEventWithAttr ADSuperSkill {"data":"Bow"})"}},
        {"super skill", [](auto& c) { c.SendUnlockSuperSkillAds("Bow", false); },
         {R"(SendEventWithAttr NormalSuperSkill {"data":"Bow"})"}},
        {"upgrade by video", [](auto& c) { c.SendUpradgeWeaponAds("Bow", 4, true); },
         {R"(SendEventWithAttr ADUpradgeWeaponNew {"data":"Bow_4"})"}},
        {"upgrade by diamonds", [](auto& c) { c.SendUpradgeWeaponAds("Bow", 4, false); },
         {R"(SendEventWithAttr NormalUpradgeWeaponNew {"data":"Bow_4"})"}},
        {"coins rounded down to tens", [](auto& c) { c.SendEatGold(57); },
         {R"(SendEventWithAttr eatGold {"data":"50"})"}},
        {"coins below ten", [](auto& c) { c.SendEatGold(9); }, {R"(SendEventWithAttr eatGold {"data":"0"})"}},
        {"closet", [](auto& c) { c.SendUIEvent(EGsUIEvent::OpenCloset); },
         {R"(SendEventWithAttr uiEvent {"data":"OpenCloset"})"}},
        {"reset", [](auto& c) { c.SendUIEvent(EGsUIEvent::ResetFurniture); },
         {R"(SendEventWithAttr uiEvent {"data":"ResetFurniture"})"}},
        {"weapon bought", [](auto& c) { c.SendBuyEvent(EBuyEvent::BuyWeapon, "Bow"); },
         {R"(SendEventWithAttr buyWeapon {"data":"Bow"})"}},
        {"furniture bought", [](auto& c) { c.SendBuyEvent(EBuyEvent::BuyFurniture, "Sofa_1"); },
         {R"(SendEventWithAttr buyFurniture {"data":"Sofa_1"})"}},
        {"costume bought", [](auto& c) { c.SendBuyEvent(EBuyEvent::BuyDress, "Dress_3"); },
         {R"(SendEventWithAttr buyDress {"data":"Dress_3"})"}},
        {"no kind of purchase", [](auto& c) { c.SendBuyEvent(static_cast<EBuyEvent>(3), "Bow"); }, {}},
        {"sped up with diamonds", [](auto& c) { c.SendSpeedUpGold("Bow"); },
         {R"(SendEventWithAttr speedUpWeaponWithGold {"data":"Bow"})"}},
        {"weapon confirmed", [](auto& c) { c.SendGetWeapon("Bow"); }, {R"(SendEventWithAttr getWeapon {"data":"Bow"})"}},
        {"bridge", [](auto& c) { c.SendBuyBridge(4); }, {R"(SendEventWithAttr BridgeCnt {"data":"4"})"}},
        {"basket", [](auto& c) { c.SendBasketball(12); }, {R"(SendEventWithAttr basketball {"data":"12"})"}},
        {"cups", [](auto& c) { c.SendCup(120); }, {R"(SendEventWithAttr Cup {"data":"120"})"}},
        {"upgrade", [](auto& c) { c.SendUpgrade("Bow", 3); }, {R"(SendEventWithAttr upgradeWeapon {"rank":"Bow3"})"}},
        {"interstitial", [](auto& c) { c.SendInsAds(true); }, {R"(SendEventWithAttr InsAds {"data":"True"})"}},
        {"no interstitial", [](auto& c) { c.SendInsAds(false); }, {R"(SendEventWithAttr InsAds {"data":"False"})"}},
        {"failed video", [](auto& c) { c.SendPlayAds(-2, "no fill"); },
         {R"(SendEventWithAttr playads {"code":"-2","msg":"no fill"})"}},
        {"unlock", [](auto& c) { c.SendUnlockWeapon("Bow"); }, {R"(SendEventWithAttr unlockWeapon {"data":"Bow"})"}},
        {"a quote in an id is escaped", [](auto& c) { c.SendGetWeapon("B\"ow"); },
         {R"(SendEventWithAttr getWeapon {"data":"B\"ow"})"}},
        {"a broken UTF-8 id is replaced, not thrown on", [](auto& c) { c.SendGetWeapon("Bo\xffw"); },
         {"SendEventWithAttr getWeapon {\"data\":\"Bo\xef\xbf\xbdw\"}"}},
    };
    // One launch serves the whole table, so the rows must not change the stored count or weapon
    // they rely on.
    StartPlayer("closet", 9);
    // The weaponUse record in the fight end row names this weapon, so a different default would
    // break that row for a reason unrelated to events.
    ASSERT_EQ(WeaponArchives::curUseWeapon(), "Spear");
    for (const EventCase& row : cases) {
        // A fresh controller for each row keeps the rows from sharing one; its events still go
        // through the hub's queue, which Sent empties.
        GSEventController controller;
        EXPECT_EQ(Sent([&] { row.send(controller); }), row.calls) << row.name;
    }
}

TEST_F(GSEventControllerTest, FightEndsCountSinceLaunchAndWithoutAWeaponLeaveTheWeaponOut) {
    // The role table is emptied before the launch, which leaves the player without a weapon in
    // use; the fight ends below then send no weaponUse.
    InstallRows<StaticData::SDRole>({});
    StartPlayer("closet", 2);
    ASSERT_EQ(WeaponArchives::curUseWeapon(), "");
    // The count is raised from 2 to 3 before the rank, giving 3_1. The two fight ends then report
    // totals 3 and 4, taken from the stored count, beside 1 and 2, which start afresh with the
    // launch.
    EXPECT_EQ(Sent([] {
                  PlayerArchive::AddBattleCnt();
                  events().SendRank(1);
                  events().SendFinishBattle();
                  PlayerArchive::AddBattleCnt();
                  events().SendFinishBattle();
              }),
              (Calls{R"(SendEventWithAttr battlerank {"rank":"3_1"})",
                     R"(SendEventWithAttr totalBattleCnt {"totalCnt":"3"})",
                     R"(SendEventWithAttr singleBattleCnt {"totalCnt":"1"})",
                     R"(SendEventWithAttr totalBattleCnt {"totalCnt":"4"})",
                     R"(SendEventWithAttr singleBattleCnt {"totalCnt":"2"})"}));
}

TEST_F(GSEventControllerTest, TheFightStartIsReportedDuringTheFirstTutorialBattleOnly) {
    for (const char* step : {"firstBattle", "secondBattle", "finish"}) {
        // Each step gets its own launch, because the event depends on the stored step and not on
        // an argument.
        StartPlayer(step);
        const Calls expected = std::string(step) == "firstBattle" ? Calls{"SendEvent firstEnterGame"} : Calls{};
        EXPECT_EQ(Sent([] { events().SendEnterBattle(); }), expected) << step;
    }
}

// A tutorial step as stored before it is finished, with the calls that finishing it has to
// produce.
struct GuideCase {
    const char* storedStep;
    Calls calls;
};

// The shipped tutorial's steps, finished through the player's records the way the game finishes them.
TEST_F(GSEventControllerTest, AFinishedTutorialStepIsReportedByTheStepBeingFinished) {
    // "finish" and "noSuchStep" have no row here on purpose: they show what finishing does when
    // the step is not in the table. In each row the first name is the step and the second the one
    // that follows it.
    InstallRows<StaticData::SDGuide>(
        {Guide("firstBattle", "secondBattle", 50, 0, true), Guide("secondBattle", "thirdBattle", 50, 0, true),
         Guide("thirdBattle", "collectDiamond", 80, 0, true), Guide("collectDiamond", "buyWeapon", 0, 10, false),
         Guide("buyWeapon", "upgradeWeapon", 0, 10, false), Guide("upgradeWeapon", "forthBattle", 0, 10, false),
         Guide("forthBattle", "pushCion", 100, 0, true), Guide("pushCion", "buildBridge", 100, 0, true),
         Guide("closet", "firstDress", 0, 20, false)});
    // Battle steps send an id alone, while buying, upgrading and collecting also carry the item id
    // given to FinishGuide. "pushCion" and "closet" have rows but no event, so a missing report
    // does not mean that the step stays.
    const GuideCase cases[] = {
        {"firstBattle", {"SendEvent finishFristBattleGuide"}},
        {"secondBattle", {"SendEvent finishSecondBattleGuide"}},
        {"thirdBattle", {"SendEvent finishThirdBattleGuide"}},
        {"forthBattle", {"SendEvent finishForthBattleGuide"}},
        {"buyWeapon", {R"(SendEventWithAttr finishBuyWeapon {"itemId":"Hammer"})"}},
        {"upgradeWeapon", {R"(SendEventWithAttr finishUpgradeWeapon {"itemId":"Hammer"})"}},
        {"collectDiamond", {R"(SendEventWithAttr finishCollectDiamond {"itemId":"Hammer"})"}},
        {"pushCion", {}},
        {"closet", {}},
        {"finish", {}},
        {"noSuchStep", {}},
    };
    for (const GuideCase& row : cases) {
        StartPlayer(row.storedStep);
        // The report has to come before the step moves: after the move, finishing "firstBattle"
        // would be seen as "secondBattle" and send the wrong event.
        EXPECT_EQ(Sent([] { PlayerArchive::FinishGuide("Hammer"); }), row.calls) << row.storedStep;
        // Both sides are yes-or-no values that have to agree: "closet" has a row and moves on,
        // "finish" has none and stays. The stored step is read after FinishGuide has run.
        EXPECT_EQ(StaticData::SDGuide::GetData(row.storedStep) != nullptr,
                  PlayerArchive::guideStep() != row.storedStep)
            << row.storedStep << ": the step moves on after the report, where it has a row";
    }
}

TEST_F(GSEventControllerTest, TheTwoFirstBattlesGoByTheGivenStepAndTheOthersByTheStoredOne) {
    // The stored and the given step differ in every row, so the calls show which of the two
    // decided. With "buyWeapon" stored and "secondBattle" given, the battle is reported and the
    // purchase is not. With "closet" stored and "buyWeapon" given nothing is sent, since that
    // event goes by the stored step.
    const struct {
        const char* storedStep;
        const char* givenStep;
        Calls calls;
    } cases[] = {
        {"buyWeapon", "secondBattle", {"SendEvent finishSecondBattleGuide"}},
        {"closet", "firstBattle", {"SendEvent finishFristBattleGuide"}},
        {"closet", "buyWeapon", {}},
        {"forthBattle", "closet", {"SendEvent finishForthBattleGuide"}},
        {"upgradeWeapon", "firstDress", {R"(SendEventWithAttr finishUpgradeWeapon {"itemId":"Axe"})"}},
    };
    for (const auto& row : cases) {
        StartPlayer(row.storedStep);
        // Calls the producer directly, as FinishGuide in the player's records takes no step and
        // could not make the two differ.
        EXPECT_EQ(Sent([&] { events().FinishGuideStep(row.givenStep, "Axe"); }), row.calls)
            << row.storedStep << " / " << row.givenStep;
    }
}

} // namespace
} // namespace Zor
