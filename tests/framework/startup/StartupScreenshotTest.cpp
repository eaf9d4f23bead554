#include "tests/framework/startup/StartupFixture.h"

#include "framework/LogoController.h"
#include "framework/PrivacyController.h"

#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"

#include <cstdlib>

namespace Framework {
namespace {

// Pictures of the start-up screens drawn in a window, for the check that runs this under Xvfb with
// VUROVIR_SCREENSHOT_DIR set; without it there is no window to draw in.
class StartupScreenshot : public StartupTest {
protected:
    void SetUp() override {
        const char* dir = std::getenv("VUROVIR_SCREENSHOT_DIR");
        if (!dir) {
            GTEST_SKIP() << "drawn only in a window, by the windowed screenshot check";
        }
        shots = dir;
        StartupTest::SetUp();
        engine::Platform::Start(false);
        ASSERT_TRUE(engine::Platform::windowed());
    }
    void TearDown() override {
        if (!shots.empty()) {
            StartupTest::TearDown();
            engine::Platform::Shutdown();
        }
    }
    void Shoot(const std::string& name) {
        Frames(3);
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / (name + ".png")));
    }

    std::filesystem::path shots;
};

TEST_F(StartupScreenshot, ThePrivacyDialogAndTheLogoInBothLanguages) {
    for (auto [language, suffix] :
         {std::pair{Zor::ELanguageType::Ch, "ch"}, std::pair{Zor::ELanguageType::En, "en"}}) {
        Zor::LanguageHelper::SetLaunguage(language);
        PrivacyController controller{[] {}};
        engine::GameObject* dialog = Instantiate("Assets/ABData/Prefabs/UI/UIPrivacy");
        controller.Show(dialog);
        Shoot(std::string("privacy-") + suffix);
        controller.LoadUrl(PrivacyController::userPolicyUrl);
        Shoot(std::string("privacy-policy-") + suffix);
        engine::Destroy(dialog);

        Instantiate("Assets/ABData/Prefabs/UI/Logo");
        Shoot(std::string("logo-") + suffix);
        LogoController::instance->LoadSplash(nullptr);
        Shoot(std::string("splash-") + suffix);
        LogoController::instance->ClearLogoAndSplash();
        Frames(1);
    }
}

} // namespace
} // namespace Framework
