/*
 * Presents a won talent and stores it for its weapon. OnShow takes the talent's row id, looks up
 * the table row and fills in the name, gain and rating. The button calls StoreTalent, which splits
 * the id into weapon and number, and then closes the screen. StoreTalent is static and uses no
 * screen state, so the slot machine can call it before this screen opens.
 */
#include "screens/talent/UIGetPropertyHandler.h"

#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/notices/MainScreens.h"
#include "screens/notices/ScreenData.h"
#include "screens/talent/UIRandomPropertyItem.h"
#include "screens/weapon/UIWeaponDetailHandler.h"

#include "data/archives/WeaponArchives.h"
#include "data/static/SDWeaponUpgrade.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/screens/helpers/EffectCamera.h"

#include "engine/core/Log.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <charconv>

namespace Zor {

UIGetPropertyHandler::UIGetPropertyHandler() = default;
UIGetPropertyHandler::~UIGetPropertyHandler() = default;

UIGetPropertyHandler* UIGetPropertyHandler::Get() {
    Framework::UIMgr* screens = MainScreens::Get();
    return screens ? screens->GetUIHandler<UIGetPropertyHandler>(Framework::GetProperty) : nullptr;
}

void UIGetPropertyHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    _propetyName = UIChildLookup::Find<engine::Text>(ui, "Bottom/ItemList/Left/2/Text");
    _propertyVal = UIChildLookup::Find<engine::Text>(ui, "Bottom/ItemList/Right/2/Text");
    _propertyIcon = UIChildLookup::Find<engine::Image>(ui, "Bottom/ItemList/Right/2/Icon");
    _propertyRank = UIChildLookup::Find<engine::Image>(ui, "Bottom/ItemList/Right/2/Rank");
    if (auto* button = UIChildLookup::Find<engine::Button>(ui, "Button")) {
        button->onClick.AddListener([this] { OnCloseClick(); });
    }
}

void UIGetPropertyHandler::OnShow(const Data& data) {
    const std::string* id = ScreenDataItem<std::string>(data, 0);
    _rowId = id ? *id : std::string();
    // A missing or unknown id gives a null row. The text calls below still run with it, but the
    // rating needs the row's value and is skipped, leaving the images as they were.
    _sdWeaponUpgrade = StaticData::SDWeaponUpgrade::GetData(_rowId);
    if (Framework::UIMgr* screens = MainScreens::Get()) {
        if (Framework::EffectCamera* effect = Framework::EffectCamera::instance.get()) {
            screens->SetCamera(Framework::GetProperty, effect->camera.get());
        }
    }
    if (!_sdWeaponUpgrade) {
        engine::Log::Error("UIGetProperty: no talent row \"" + _rowId + "\"; nothing to show");
    }
    UIWidgets::SetText(_propetyName, UIRandomPropertyItem::NameText(_sdWeaponUpgrade));
    engine::Log::Info("origin Id is " + UIRandomPropertyItem::WeaponOf(_rowId));
    UIWidgets::SetText(_propertyVal, UIRandomPropertyItem::GainText(_sdWeaponUpgrade));
    if (_sdWeaponUpgrade) {
        UIRandomPropertyItem::SetRating(_sdWeaponUpgrade->rating, _propertyIcon.get(), _propertyRank.get());
    }
}

void UIGetPropertyHandler::OnCloseClick() {
    // After a spin the slot machine has already stored this id, so storing it again writes the
    // same talent.
    StoreTalent(_rowId);
    MainScreens::Close(Framework::GetProperty);
}

void UIGetPropertyHandler::StoreTalent(const std::string& rowId) {
    // The id is cut at the first underscore: "Gun_14" gives weapon "Gun" and number "14". Without
    // an underscore the whole id becomes the weapon and the number stays empty, which is rejected
    // below.
    const size_t split = rowId.find('_');
    const std::string weaponId = rowId.substr(0, split);
    const std::string number = split == std::string::npos ? std::string() : rowId.substr(split + 1);
    int talent = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), talent);
    // The whole number part must be used up: "14x" parses as 14 but stops before the x and is
    // refused, as is a value too large for an int. Nothing has been written by then, so the
    // earlier talent survives.
    if (error != std::errc() || end != number.data() + number.size() || number.empty()) {
        engine::Log::Error("UIGetProperty: \"" + rowId + "\" names no talent; nothing is kept");
        return;
    }
    engine::Log::Info("talent id is " + number);
    WeaponArchives::SetWeaponTanlentId(weaponId, talent);
    // The detail screen is told after the archive holds the new talent.
    if (UIWeaponDetailHandler* detail = UIWeaponDetailHandler::Get()) {
        detail->RefreshTalent();
    }
}

} // namespace Zor
