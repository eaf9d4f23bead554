#include "tests/game/home/BuildingPlotFixture.h"
#include "tests/support/WindowedShot.h"

#include "data/archives/WeaponArchives.h"
#include "data/static/SDBattleCard.h"
#include "data/static/SDGrade.h"
#include "data/static/SDWeapon.h"
#include "fighters/weapons/ETriggerType.h"
#include "framework/screens/EUIType.h"
#include "game/startup/ScreenRegistry.h"
#include "game/home/WeaponStation.h"
#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"
#include "screens/cards/UIBattleCardHandler.h"
#include "screens/home/EUINewWaponType.h"
#include "screens/notices/UINoticeHandler.h"
#include "screens/weapon/UIWeaponDetailHandler.h"

#include "engine/core/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <glm/vec3.hpp>
#include <string>
#include <utility>

namespace Zor {
namespace {

using namespace Framework;

// Every registered screen drawn where play shows it, in a phone-shaped window, and saved as
// "<id>-<template>-<language>.png", for the gallery check (and scripts/make_gallery.sh) that run this
// under Xvfb with VUROVIR_SCREENSHOT_DIR set; skipped without it. Each language is a run of its own,
// set as the start scene sets it. The home island's screens are opened over the shipped home island
// with the data the game gives them, under the top bar the landing opened, and closed the way the
// player closes them; the coin counter is taken while the user's fighter drops onto the island, the
// matching screen while the next fight is matched, the arena battle's screens over the battle, the
// speech bubble after the win and the coin round's HUD over a coin round.
class GalleryScreenshot : public WindowedShot<BuildingPlotFixture>,
                          public testing::WithParamInterface<ELanguageType> {
protected:
    // The weapons whose screens need them owned: the super skill's at a middle level, the talent
    // machine's at the top one.
    static constexpr const char* kSkillWeapon = "Spear";
    static constexpr const char* kTalentWeapon = "Hammer";

    enum class Place { Home, FallHome, Matching, Fight, WonFight, CoinRound };
    // Where play shows the screen.
    static Place PlaceOf(int32_t id) {
        switch (id) {
        case EatCoinUI:
            return Place::FallHome;
        case Matching:
            return Place::Matching;
        case BattleUI:
        case MoveInputUI:
        case RoleTopUI:
        case UINamePanel:
            return Place::Fight;
        case Desc:
            return Place::WonFight;
        case BattleCoinUI:
            return Place::CoinRound;
        default:
            return Place::Home;
        }
    }

    void SetUp() override {
        bootLanguage = static_cast<int>(GetParam());
        WindowedShot<BuildingPlotFixture>::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // Frames between the shots go undrawn: the software renderer would take minutes over a fight.
        engine::Runtime::Get().RemoveSystem(&engine::RenderSystem::Get());
    }
    static const char* Language() { return GetParam() == ELanguageType::Ch ? "zh" : "en"; }

    // Every screen of the place.
    void ShootAll(Place place) {
        for (const ScreenRegistry::Entry& entry : ScreenRegistry::Entries()) {
            if (PlaceOf(entry.id) == place) {
                Shoot(entry);
            }
        }
    }
    static const ScreenRegistry::Entry& EntryOf(int32_t id) {
        const auto& entries = ScreenRegistry::Entries();
        return *std::find_if(entries.begin(), entries.end(),
                             [id](const auto& entry) { return entry.id == id; });
    }

    static void OwnAt(const std::string& weapon, int lvl) {
        WeaponArchives::ConfirmNewWeapon(weapon);
        WeaponArchives::UpgradeWeaponLvl(weapon, lvl - WeaponArchives::GetWeaponLvlWithoutTalent(weapon));
    }

    // A weapon of the island's stands the player does not own, as the trial offer picks one; empty when
    // every one is owned.
    static std::string UnownedWeapon() {
        for (const std::string& weapon : WeaponStation::allWeaponList()) {
            if (!WeaponArchives::HasWeapon(weapon)) {
                return weapon;
            }
        }
        return {};
    }

    // What the game passes when it opens the screen; texts are looked up in the language shown.
    static IUIHandler::Data DataFor(int32_t id) {
        switch (id) {
        case WeaponItemUI:
            return {StaticData::SDWeapon::GetData("Bat")};
        case BonusCoinOverUI:
            return {120, 3};
        case CircleTipsUI:
            return {ETriggerType::Closet, 1.2f};
        case MoveInputUI:
            return {glm::vec3(240, 360, 7)};
        case BridgeUI:
            return {Bridge()};
        case BuildingUI:
            return {Plot("LivingRoom")};
        case SuperSkill:
        case WeaponDetail:
            return {std::string(kSkillWeapon)};
        case UIWeaponTryAds:
            return {UnownedWeapon()};
        case GetAward:
            return {&std::as_const(StaticData::SDBattleCard::dataList).at(1), true};
        case GetGrade:
            return {&std::as_const(StaticData::SDGrade::dataList).front()};
        case RandomProperty:
            return {std::string(kTalentWeapon)};
        case GetProperty:
            return {std::string(kTalentWeapon) + "_23"};
        case UINewWaponAds:
            return {EUINewWaponType::Unlock};
        case UICommonAlert:
            return {LanguageHelper::GetText("NeedWeaponSix")};
        case UIWin:
            return {35};
        default:
            return {};
        }
    }

    // Opens the screen (unless play already shows it), lets its opening play, saves the picture and
    // closes what it opened.
    void Shoot(const ScreenRegistry::Entry& entry) {
        UIMgr& screens = *MainObject()->uiMgr;
        engine::Runtime::Get().AddSystem(&engine::RenderSystem::Get());
        const bool shown = View(entry.id) != nullptr;
        if (!shown) {
            screens.OpenUISync(entry.id, DataFor(entry.id));
        }
        if (entry.id == NoticeUI) {
            screens.GetUIHandler<UINoticeHandler>(NoticeUI)->ShowNotice(LanguageHelper::GetText("NeedWeaponSix"));
        }
        // Some screens bring an interstitial with them a few frames after they open.
        Frames(3);
        DismissAds();
        Frames(kSettle);
        DismissAds();
        Frames(3);
        const std::string name =
            std::to_string(entry.id) + "-" + std::string(entry.templateName) + "-" + Language() + ".png";
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / name)) << name;
        engine::Runtime::Get().RemoveSystem(&engine::RenderSystem::Get());
        if (!shown) {
            Close(entry.id);
        }
        // The toast rises away before the next screen is drawn.
        Frames(entry.id == NoticeUI ? static_cast<int>(UINoticeHandler::kRiseSeconds * 60) + 10 : 2);
        DismissAds();
    }

    // Closes the screen the gallery opened; the battle cards the way the player does, with their close
    // button, which brings the top bar back that the cards folded away.
    static void Close(int32_t id) {
        if (id == BattleCard) {
            Tap(Child(BattleCard, "Bottom/Button"));
            Frames(static_cast<int>(UIBattleCardHandler::kCloseTime * 60) + 10);
        }
        MainObject()->uiMgr->CloseUI(id);
    }

    static constexpr int kSettle = 10;
};

TEST_P(GalleryScreenshot, TheHomeIslandsScreens) {
    ASSERT_NE(AtHome(), nullptr);
    ASSERT_NE(View(TopUI), nullptr) << "the landing opened no top bar";
    SetGold(5000);
    OwnAt(kSkillWeapon, 4);
    WeaponArchives::SetWeaponUsed(kSkillWeapon);
    OwnAt(kTalentWeapon, UIWeaponDetailHandler::MaxLvl);
    ShootAll(Place::Home);
}

// The user's fighter dropping onto the island after the tutorial's fight, before it lands.
TEST_P(GalleryScreenshot, TheFallHomesScreens) {
    ASSERT_NE(ToHome(true), nullptr);
    ASSERT_GE(FramesUntil([] { return Self() && Self()->isLeafing; }, kRoundFrames), 0) << "no drop onto the island";
    ShootAll(Place::FallHome);
    EXPECT_TRUE(Self()->isLeafing) << "the fighter landed before the picture was taken";
}

// Off the island to the next fight: its matching, the battle once everyone has landed (the user's
// fighter standing at the start), and the bubble after the user has won it.
TEST_P(GalleryScreenshot, TheFightsScreens) {
    // A fight the user wins within its minute as the fixture knocks the opponents off.
    engine::Random::InitState(3);
    ASSERT_NE(AtHome(), nullptr);
    Rules()->OnSelfDead();
    ASSERT_GE(FramesUntil(
                  [] {
                      return View(Matching) && Child(Matching, "MatchingBar") &&
                             Child(Matching, "MatchingBar")->activeInHierarchy();
                  },
                  kRoundFrames),
              0)
        << "the next fight was not matched";
    Frames(30);
    Shoot(EntryOf(Matching));
    ASSERT_GE(UntilStarted(GameType::NormalFight), 0);
    ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
    ShootAll(Place::Fight);
    ASSERT_GE(WinTheFight(), 0) << "the user never won";
    ASSERT_GE(FramesUntil([] { return View(Desc) && View(Desc)->activeInHierarchy(); }, 60 * 10), 0)
        << "no bubble after the win";
    ShootAll(Place::WonFight);
}

// The coin round the home pad launches, with its clock running.
TEST_P(GalleryScreenshot, TheCoinRoundsScreens) {
    ASSERT_NE(AtHome(), nullptr);
    MainObject()->curGameConfig->nextType = GameType::BonusCoin;
    Rules()->OnSelfDead();
    ASSERT_GE(UntilStarted(GameType::BonusCoin), 0) << "no coin round started";
    ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
    Frames(60 * 3);
    ShootAll(Place::CoinRound);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, GalleryScreenshot,
                         testing::Values(ELanguageType::Ch, ELanguageType::En));

} // namespace
} // namespace Zor
