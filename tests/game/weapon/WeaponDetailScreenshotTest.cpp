#include "WeaponDetailFixture.h"
#include "tests/support/WindowedShot.h"

#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"

#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

#include <filesystem>

namespace Zor {
namespace {

// The weapon detail screen drawn at home in a phone-shaped window, in each language: a weapon below
// the top level with diamonds for its next level, just upgraded, the advertisement offer of one short of them and a
// weapon at the top level with a talent;
// for the windowed check that runs this under Xvfb with VUROVIR_SCREENSHOT_DIR set, else skipped.
class WeaponDetailScreenshot : public WindowedShot<WeaponDetailFixture> {};

TEST_F(WeaponDetailScreenshot, TheDetailScreenInBothLanguages) {
    ASSERT_NE(AtHome(), nullptr);
    for (auto [language, name] :
         {std::pair{ELanguageType::Ch, "chinese"}, std::pair{ELanguageType::En, "english"}}) {
        LanguageHelper::SetLaunguage(language);
        Own("Spear", 4, 500);
        Open("Spear");
        Frames(3);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / ("weapon-detail-" + std::string(name) + ".png")));
        TapAt(std::string(kTwo) + "/Upgrade");
        Frames(10);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / ("weapon-upgrade-" + std::string(name) + ".png")));
        SetDiamonds(0);
        Close();
        Open("Spear");
        TapAt(std::string(kThree) + "/Upgrade");
        Frames(3);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / ("weapon-offer-" + std::string(name) + ".png")));
        Close();
        Own("Hammer", UIWeaponDetailHandler::MaxLvl, 0);
        WeaponArchives::SetWeaponTanlentId("Hammer", 14);
        Open("Hammer");
        Frames(3);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / ("weapon-top-" + std::string(name) + ".png")));
        Close();
    }
    LanguageHelper::SetLaunguage(ELanguageType::Ch);
}

} // namespace
} // namespace Zor
