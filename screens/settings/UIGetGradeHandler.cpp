/*
 * Presents a newly reached grade, choosing pictures and wording from the grade row passed as
 * opening data. OnCreate asks for an interstitial and gathers the widgets; OnShow then checks the
 * row, fills the popup through ShowGetGrade, sets the effect camera and switches on the grade's
 * effect. Closing refreshes the top bar before the popup goes.
 */
#include "screens/settings/UIGetGradeHandler.h"

#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/notices/MainScreens.h"
#include "screens/notices/ScreenData.h"
#include "screens/settings/LevelItem.h"
#include "screens/settings/UISettingHandler.h"
#include "screens/top/UITopHandler.h"

#include "data/static/SDGrade.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/screens/helpers/EffectCamera.h"
#include "framework/util/Util.h"
#include "game/Const.h"
#include "game/Main.h"
#include "services/ads/AdsMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace Zor {

UIGetGradeHandler* UIGetGradeHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UIGetGradeHandler>(Framework::GetGrade) : nullptr;
}

void UIGetGradeHandler::OnCreate(engine::GameObject* ui) {
    if (AdsMgr* ads = AdsMgr::Get()) {
        // Asked for once per creation of the screen object, not on each OnShow.
        ads->PlayInterstitialAds(kInterstitialPlacement, {}, true);
    }
    _ui = ui;
    if (auto* close = UIChildLookup::Find<engine::Button>(ui, "Button")) {
        close->onClick.AddListener([this] { OnCloseClick(); });
    }
    _getGradeIcon = UIChildLookup::Find<engine::Image>(ui, "Icon");
    _barBg = UIChildLookup::Find(ui, "Icon/BarBg");
    _barBgImage = UIChildLookup::Find<engine::Image>(ui, "Icon/BarBg");
    _duanwei = UIChildLookup::Find<engine::Image>(ui, "Icon/BarBg/Image");
    _title = UIChildLookup::Find<engine::Image>(ui, "BaseTitle");
    _getGradeName = UIChildLookup::Find<engine::Image>(ui, "Title");
    _upgradeText = UIChildLookup::Find<engine::Text>(ui, "Text");
}

void UIGetGradeHandler::OnShow(const Data& data) {
    const StaticData::SDGrade* const* row = ScreenDataItem<const StaticData::SDGrade*>(data, 0);
    // Two things can be null here: row, when the data holds no such item, and the pointer it leads
    // to. Either way the popup is left unfilled.
    const StaticData::SDGrade* grade = row ? *row : nullptr;
    if (!grade) {
        engine::Log::Error("UIGetGrade: opened without a grade row; the popup shows no grade");
        return;
    }
    ShowGetGrade(*grade);
    if (Framework::UIMgr* screens = MainScreens::Get()) {
        // The popup gets the effect camera only when one exists; otherwise its camera is left as
        // it was.
        if (Framework::EffectCamera* effect = Framework::EffectCamera::instance.get()) {
            screens->SetCamera(Framework::GetGrade, effect->camera.get());
        }
    }
    // A grade may name no effect, which is normal and passes silently; a name that matches no
    // child is worth a warning.
    if (grade->effect.empty()) {
        return;
    }
    // The effect is looked up by name below the popup, so the name in the grade row must match a
    // child object's name.
    if (engine::GameObject* effect = UIChildLookup::FindDeep(_ui.get(), grade->effect)) {
        effect->SetActive(true);
    } else {
        engine::Log::Warning("UIGetGrade: no effect \"" + grade->effect + "\" on the popup");
    }
}

void UIGetGradeHandler::ShowGetGrade(const StaticData::SDGrade& grade) {
    Framework::Util::SetSpriteNativeSize(Const::ICON_GRADE_PATH, _getGradeIcon.get(), grade.icon);
    const bool top = grade.id == LevelItem::kTopGradeId;
    // The top grade has no small badge, so the plate is hidden and its sprites are not loaded; for
    // other grades it is shown again, in case an earlier call hid it.
    UIWidgets::SetActive(_barBg, !top);
    if (!top) {
        Framework::Util::SetSpriteNativeSize(Const::ICON_GRADE_PATH, _barBgImage.get(), grade.barBg);
        Framework::Util::SetSpriteNativeSize(Const::ICON_GRADE_PATH, _duanwei.get(), grade.samllIcon);
    }
    const char* titles = UISettingHandler::TitleAtlas();
    // The grade's name comes either as a picture or as the general upgrade text, not both. Without
    // getTitle the image is disabled and the text filled; with it the image is enabled and the
    // text emptied.
    if (grade.getTitle.empty()) {
        if (engine::Image* name = _getGradeName.get()) {
            name->SetEnabled(false);
        }
        UIWidgets::SetText(_upgradeText, LanguageHelper::GetText("upgrade_grade"));
    } else {
        if (engine::Image* name = _getGradeName.get()) {
            name->SetEnabled(true);
        }
        UIWidgets::SetText(_upgradeText, std::string());
        Framework::Util::SetSpriteNativeSize(titles, _getGradeName.get(), grade.getTitle);
    }
    // The heading is set in both cases, from the atlas that matches the language shown.
    Framework::Util::SetSpriteNativeSize(titles, _title.get(), grade.title);
}

void UIGetGradeHandler::OnCloseClick() {
    if (UITopHandler* top = UITopHandler::Get()) {
        top->RefreshGrade();
    }
    MainScreens::Close(Framework::GetGrade);
}

} // namespace Zor
