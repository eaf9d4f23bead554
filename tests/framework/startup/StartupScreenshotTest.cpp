/*
 * Takes pictures of the privacy dialog, the policy page, the logo and the splash in two languages,
 * and puts the language suffix in each picture's name so the passes don't overwrite one another.
 */
#include "tests/framework/startup/ScreenshotFixture.h"

#include "framework/startup/LogoController.h"
#include "game/startup/PrivacyController.h"

namespace Framework {
namespace {

using StartupScreenshot = ScreenshotTest;

TEST_F(StartupScreenshot, ThePrivacyDialogAndTheLogoInBothLanguages) {
    for (auto [language, suffix] :
         {std::pair{Zor::ELanguageType::Ch, "ch"}, std::pair{Zor::ELanguageType::En, "en"}}) {
        // The language is set before the prefabs are instantiated, so one pass shows one language
        // throughout.
        Zor::LanguageHelper::SetLaunguage(language);
        PrivacyController controller{[] {}};
        engine::GameObject* dialog = Instantiate("Assets/ABData/Prefabs/UI/UIPrivacy");
        controller.Show(dialog);
        Shoot(std::string("privacy-") + suffix);
        controller.LoadUrl(PrivacyController::UserPolicyUrl());
        Shoot(std::string("privacy-policy-") + suffix);
        engine::Destroy(dialog);

        Instantiate("Assets/ABData/Prefabs/UI/Logo");
        Shoot(std::string("logo-") + suffix);
        LogoController::instance->LoadSplash(nullptr);
        Shoot(std::string("splash-") + suffix);
        // The logo and splash are cleared and one frame is run, so the second pass starts without
        // them.
        LogoController::instance->ClearLogoAndSplash();
        Frames(1);
    }
}

} // namespace
} // namespace Framework
