#include "tests/game/home/BuildingPlotFixture.h"
#include "tests/support/WindowedShot.h"

#include "data/archives/WeaponArchives.h"
#include "data/static/SDBattleCard.h"
#include "data/static/SDGrade.h"
#include "data/static/SDWeapon.h"
#include "fighters/weapons/ETriggerType.h"
#include "framework/screens/EUIType.h"
#include "game/startup/ScreenRegistry.h"
#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"
#include "screens/home/EUINewWaponType.h"
#include "screens/notices/UINoticeHandler.h"
#include "screens/weapon/UIWeaponDetailHandler.h"

#include "engine/render/RenderSystem.h"

#include <glm/vec3.hpp>
#include <string>
#include <utility>

namespace Zor {
namespace {

using namespace Framework;

// Every registered screen opened with the data the game itself gives it, the fight's own screens over a
// running arena battle and the others over the shipped home island, drawn in a phone-shaped window in
// each language and saved as "<id>-<template>-<language>.png", for the gallery check (and
// scripts/make_gallery.sh) that run this under Xvfb with VUROVIR_SCREENSHOT_DIR set; skipped without it.
class GalleryScreenshot : public WindowedShot<BuildingPlotFixture> {
protected:
    // The weapons whose screens need them owned: the super skill's at a middle level, the talent
    // machine's at the top one.
    static constexpr const char* kSkillWeapon = "Spear";
    static constexpr const char* kTalentWeapon = "Hammer";

    // The screens a fight shows; the others belong to the home island.
    static bool InArena(int32_t id) {
        for (int32_t fight : {BattleUI, MoveInputUI, BattleCoinUI, RoleTopUI, UINamePanel}) {
            if (id == fight) {
                return true;
            }
        }
        return false;
    }
    static constexpr std::pair<ELanguageType, const char*> kLanguages[] = {{ELanguageType::Ch, "zh"},
                                                                           {ELanguageType::En, "en"}};
    static void Speak(ELanguageType language) {
        LanguageHelper::SetLaunguage(language);
        MainObject()->languageType = static_cast<int>(language);
    }
    // Every screen of the place in the language.
    void ShootAll(bool arena, const char* language) {
        // The win screen's diamonds, taken as it closes, are not carried into the next language's top bar.
        PlayerArchive::CostDiamond(PlayerArchive::diamond());
        for (const ScreenRegistry::Entry& entry : ScreenRegistry::Entries()) {
            if (InArena(entry.id) == arena) {
                Shoot(entry, language);
            }
        }
    }

    void ShootAFight(std::pair<ELanguageType, const char*> language) {
        ASSERT_NE(ToSecondFight([language] { Speak(language.first); }), nullptr);
        ASSERT_GE(FramesUntil(AllLanded, kRoundFrames), 0);
        ShootAll(true, language.second);
        Speak(ELanguageType::Ch);
    }

    static void OwnAt(const std::string& weapon, int lvl) {
        WeaponArchives::ConfirmNewWeapon(weapon);
        WeaponArchives::UpgradeWeaponLvl(weapon, lvl - WeaponArchives::GetWeaponLvlWithoutTalent(weapon));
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
        case UIWeaponTryAds:
            return {std::string(kSkillWeapon)};
        case GetAward:
            return {&std::as_const(StaticData::SDBattleCard::dataList).at(1), true};
        case GetGrade:
            return {&std::as_const(StaticData::SDGrade::dataList).front()};
        case RandomProperty:
            return {std::string(kTalentWeapon)};
        case GetProperty:
            return {std::string(kTalentWeapon) + "_23"};
        case Desc:
            return {LanguageHelper::GetText("UITask_Home"), 0.0f};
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

    // Opens the screen (unless the home island already shows it), lets its opening play, saves the
    // picture and closes what it opened.
    void Shoot(const ScreenRegistry::Entry& entry, const std::string& language) {
        UIMgr& screens = *MainObject()->uiMgr;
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
            std::to_string(entry.id) + "-" + std::string(entry.templateName) + "-" + language + ".png";
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / name)) << name;
        if (!shown) {
            screens.CloseUI(entry.id);
        }
        // The toast rises away before the next screen is drawn.
        Frames(entry.id == NoticeUI ? static_cast<int>(UINoticeHandler::kRiseSeconds * 60) + 10 : 2);
        DismissAds();
    }

    static constexpr int kSettle = 10;
};

TEST_F(GalleryScreenshot, TheHomeIslandsScreens) {
    ASSERT_NE(AtHome(), nullptr);
    SetGold(5000);
    OwnAt(kSkillWeapon, 4);
    WeaponArchives::SetWeaponUsed(kSkillWeapon);
    OwnAt(kTalentWeapon, UIWeaponDetailHandler::MaxLvl);
    for (auto [language, name] : kLanguages) {
        Speak(language);
        ShootAll(false, name);
    }
    Speak(ELanguageType::Ch);
}

// Shot once everyone has landed, while the user's fighter stands at the start. The computer fighters
// take their names in the language spoken as the fight starts, so each language has its own fight.
TEST_F(GalleryScreenshot, TheFightsScreensInChinese) {
    ShootAFight(kLanguages[0]);
}

TEST_F(GalleryScreenshot, TheFightsScreensInEnglish) {
    ShootAFight(kLanguages[1]);
}

} // namespace
} // namespace Zor
