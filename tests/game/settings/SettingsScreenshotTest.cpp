#include "SettingsFixture.h"
#include "tests/support/WindowedShot.h"

#include "data/static/SDGrade.h"
#include "screens/notices/MainScreens.h"

#include "engine/render/RenderSystem.h"

#include <string>
#include <utility>

namespace Zor {
namespace {

// The settings screen with its ladder at the player's grade, its rename panel, and the new-grade popup,
// in a phone-shaped window in each language, for the windowed check that runs this under Xvfb with
// VUROVIR_SCREENSHOT_DIR set.
class SettingsScreenshot : public WindowedShot<SettingsFixture> {
protected:
    void Save(const std::string& name) {
        EXPECT_TRUE(engine::RenderSystem::Get().SaveScreenshot(shots / (name + ".png")));
    }
};

TEST_F(SettingsScreenshot, TheSettingsAndTheNewGradeInBothLanguages) {
    ASSERT_NE(AtHome(), nullptr);
    PlayerArchive::SetUserName("Lana");
    const auto& grades = StaticData::SDGrade::dataList;
    SetCups(grades.at(7).cup + 3);
    for (auto [language, name] : {std::pair{ELanguageType::Ch, "chinese"}, std::pair{ELanguageType::En, "english"}}) {
        SetLanguage(language);
        Reopen(Framework::TopUI);
        OpenSettings();
        Frames(60 * 2);
        Save(std::string("settings-") + name);
        Tap(Child(Framework::UISetting, "Bg/Item_1/InputField"));
        Frames(2);
        Save(std::string("rename-") + name);
        Tap(Child(Framework::UISetting, "Panel/Cancel"));
        Tap(Child(Framework::UISetting, "Bg/Close"));
        const StaticData::SDGrade* reached = &grades.at(9);
        MainScreens::Open(Framework::GetGrade, {reached});
        Frames(20);
        Save(std::string("grade-") + name);
        Tap(Child(Framework::GetGrade, "Button"));
        Frames(2);
    }
}

} // namespace
} // namespace Zor
