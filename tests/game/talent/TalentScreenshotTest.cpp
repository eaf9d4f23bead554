#include "TalentFixture.h"
#include "tests/support/WindowedShot.h"

#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"

#include "game/Const.h"
#include "screens/home/EUINewWaponType.h"

#include "engine/render/RenderSystem.h"

#include <string>

namespace Zor {
namespace {

// The talent machine (idle and spinning), the won talent, the super-skill panel at home and both
// flashlight offers drawn in a phone-shaped window in each language; for the windowed check that runs
// this under Xvfb with VUROVIR_SCREENSHOT_DIR set, else skipped.
class TalentScreenshot : public WindowedShot<TalentFixture> {
protected:
    void Shot(const std::string& name, const std::string& language) {
        Frames(3);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / (name + "-" + language + ".png")));
    }
};

TEST_F(TalentScreenshot, TheTalentAndSuperSkillScreensInBothLanguages) {
    ASSERT_NE(AtHome(), nullptr);
    for (auto [language, name] :
         {std::pair{ELanguageType::Ch, "chinese"}, std::pair{ELanguageType::En, "english"}}) {
        LanguageHelper::SetLaunguage(language);
        MainObject()->languageType = static_cast<int>(language);
        ShowFor("Spear", 4);
        Shot("super-skill", name);
        OpenMachine("Hammer", 60);
        Shot("talent-machine", name);
        TapIn(kMachine, kTry);
        Frames(60);
        Shot("talent-spin", name);
        MainObject()->uiMgr->CloseUI(kMachine);
        MainObject()->uiMgr->OpenUISync(kWon, {std::string("Hammer_23")});
        Shot("talent-won", name);
        MainObject()->uiMgr->CloseUI(kWon);
        Close();
        for (auto [offer, kind] : {std::pair{EUINewWaponType::Unlock, "unlock"},
                                   std::pair{EUINewWaponType::Upgrade, "upgrade"}}) {
            MainObject()->uiMgr->OpenUISync(Framework::UINewWaponAds, {offer});
            DismissAds();
            Shot(std::string("new-weapon-") + kind, name);
            MainObject()->uiMgr->CloseUI(Framework::UINewWaponAds);
        }
    }
    LanguageHelper::SetLaunguage(ELanguageType::Ch);
    MainObject()->languageType = 0;
}

} // namespace
} // namespace Zor
