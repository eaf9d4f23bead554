#include "tests/game/home/WeaponStandFixture.h"
#include "tests/support/WindowedShot.h"

#include "data/archives/PlayerArchive.h"
#include "framework/screens/EUIType.h"
#include "screens/ELanguageType.h"
#include "screens/LanguageHelper.h"

#include "engine/render/RenderSystem.h"

#include <string>

namespace Zor {
namespace {

// The main stage and its weapon panel drawn at home in a phone-shaped window, in each language: the
// panel with its speed-ups while the weapon unlocks, then its claim once the wait is over.
class WeaponPanelScreenshot : public WindowedShot<WeaponStandFixture> {
protected:
    // Once the camera has eased over to the main stage.
    void Shot(const std::string& name) {
        Frames(150);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / (name + ".png")));
    }
};

TEST_F(WeaponPanelScreenshot, TheWeaponPanelInBothLanguages) {
    ASSERT_NE(HomeWithStands("Hammer"), nullptr);
    PlayerArchive::AddDiamonds(10 - PlayerArchive::diamond());
    const std::pair<ELanguageType, const char*> languages[] = {{ELanguageType::Ch, "chinese"},
                                                                {ELanguageType::En, "english"}};
    auto shoot = [&](const std::string& state) {
        for (auto [language, name] : languages) {
            LanguageHelper::SetLaunguage(language);
            WeaponStation::mainStation()->InitWeapon(false);
            WeaponStation::mainStation()->OpenSpeedWeaponUI();
            Frames(3);
            DismissAds();
            Shot("weapon-" + state + "-" + name);
            MainObject()->uiMgr->CloseUI(Framework::WeaponItemUI);
            Frames(2);
        }
    };
    shoot("unlocking");
    // Four paid half hours end the Hammer's two-hour wait.
    for (int i = 0; i < 4; ++i) {
        WeaponArchives::SpeedUp("Hammer", false);
    }
    shoot("finish");
    LanguageHelper::SetLaunguage(ELanguageType::Ch);
    // The stage as the player walks up to it: the weapon waiting on it and its label above.
    MoveSelfTo(kMainStagePoint + glm::vec3(0, 0, -6));
    Shot("weapon-stage");
}

} // namespace
} // namespace Zor
