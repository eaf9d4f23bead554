/*
 * Takes pictures of the input panel with a dialog and of the minor's notice, once per language, by
 * calling the screen's handlers instead of verifying anyone.
 */
#include "tests/framework/startup/ScreenshotFixture.h"

#include "services/realname/AntiAddictionUIMgr.h"

#include "engine/scene/Transform.h"
#include "engine/ui/widgets/InputField.h"

namespace Zor {
namespace {

using RealNameScreenshot = ScreenshotTest;

TEST_F(RealNameScreenshot, TheInputPanelWithADialogAndTheMinorsNoticeInBothLanguages) {
    for (auto [language, suffix] : {std::pair{ELanguageType::Ch, "ch"}, std::pair{ELanguageType::En, "en"}}) {
        LanguageHelper::SetLaunguage(language);
        AntiAddictionUIMgr* screen = AntiAddictionUIMgr::GetInstance();
        screen->Init();
        screen->StartReName();
        screen->InputName->SetText("王小明");
        screen->OnRealNameParamFail(LanguageHelper::GetText("RealName_IdError"));
        Shoot(std::string("realname-input-") + suffix);
        screen->IsOnChild();
        // Hidden explicitly, so that the second picture does not depend on the dialog's timer.
        screen->HideDialog();
        Shoot(std::string("realname-child-") + suffix);
        // Passing closes the screen; the frame after it lets the next language start with a new
        // one.
        screen->OnRealNameSueecess();
        Frames(1);
    }
}

} // namespace
} // namespace Zor
