/*
 * Fills the award popup from one battle card row and one side of it, free or extra. OnCreate
 * caches the widgets, then each OnShow starts the advertisements, unpacks the card and the side
 * from the screen data and passes them to ShowGetAward, which picks the icon, the name and,
 * through RefreshDesc, the slogan. The popup only presents the award: nothing here grants it or
 * marks it claimed. OnClose takes down the banner that OnShow started.
 */
#include "screens/cards/UIGetAwardHandler.h"

#include "screens/LanguageHelper.h"
#include "screens/cards/UIBattleCardItem.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/notices/MainScreens.h"
#include "screens/notices/ScreenData.h"

#include "data/archives/EAwardType.h"
#include "data/static/SDBattleCard.h"
#include "data/static/SDDress.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/screens/helpers/EffectCamera.h"
#include "framework/util/StringHelper.h"
#include "framework/util/Util.h"
#include "game/Main.h"
#include "services/ads/AdsMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace Zor {

UIGetAwardHandler* UIGetAwardHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UIGetAwardHandler>(Framework::GetAward) : nullptr;
}

void UIGetAwardHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    _getAwardIcon = UIChildLookup::Find<engine::Image>(ui, "IconContainer/Icon");
    _getAwardName = UIChildLookup::Find<engine::Text>(ui, "Name");
    _blueIcon = UIChildLookup::Find(ui, "IconContainer/BgBlue");
    _goldIcon = UIChildLookup::Find(ui, "IconContainer/BgGold");
    _slogan = UIChildLookup::Find<engine::Text>(ui, "IconContainer/Info/Text");
    _sloganRibbon = UIChildLookup::Find(ui, "IconContainer/Info");
    _desc = UIChildLookup::Find<engine::Text>(ui, "Desc");
    if (auto* close = UIChildLookup::Find<engine::Button>(ui, "Button")) {
        // The listener captures nothing and closes through MainScreens, so it does not depend on
        // this handler's life.
        close->onClick.AddListener([] { MainScreens::Close(Framework::GetAward); });
    }
}

void UIGetAwardHandler::OnShow(const Data& data) {
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->StartBannerAds(true, kBannerPlacement);
        ads->PlayInterstitialAds(kInterstitialPlacement, {}, true);
    }
    const auto* const* row = ScreenDataItem<const StaticData::SDBattleCard*>(data, 0);
    const bool* isNormal = ScreenDataItem<bool>(data, 1);
    // The first item is itself a pointer, so both the item and the card it points to are tested.
    // The side is tested only for being present: a false there is valid and means the extra award.
    if (row && *row && isNormal) {
        ShowGetAward(**row, *isNormal);
    } else {
        engine::Log::Error("GetAward: opened without its card and award side; the popup shows nothing");
    }
    // Runs for missing data too, so the popup gets the effect camera whatever it shows.
    if (Framework::UIMgr* screens = MainScreens::Get()) {
        if (Framework::EffectCamera* effect = Framework::EffectCamera::instance.get()) {
            screens->SetCamera(Framework::GetAward, effect->camera.get());
        }
    }
}

void UIGetAwardHandler::OnClose() {
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->HideBannerAds();
    }
}

void UIGetAwardHandler::ShowGetAward(const StaticData::SDBattleCard& row, bool isNormal) {
    UIWidgets::SetActive(_blueIcon, isNormal);
    UIWidgets::SetActive(_goldIcon, !isNormal);
    const int type = isNormal ? row.awardType : row.extraAwardType;
    std::string nameKey = isNormal ? row.awardName : row.extraAwardName;
    // A skin's name and icon come from its costume row, found by the id in the card's award list,
    // and the icon from the costume atlas. Other types use the card's own name key and icon. An
    // unknown costume id leaves both the name key and the icon name empty.
    if (type == static_cast<int>(EAwardType::Skin)) {
        const StaticData::SDDress* dress = StaticData::SDDress::GetData(isNormal ? row.awardList : row.extraAwardList);
        nameKey = dress ? dress->name : std::string();
        Framework::Util::SetSpriteNativeSize(UIBattleCardItem::kDressAtlas, _getAwardIcon.get(),
                                             dress ? dress->icon : std::string());
    } else {
        Framework::Util::SetSpriteNativeSize(UIBattleCardItem::kCardAtlas, _getAwardIcon.get(),
                                             isNormal ? row.awardIcon : row.extraAwardIcon);
    }
    UIWidgets::SetText(_getAwardName, Framework::StringHelper::Format("{0}", LanguageHelper::GetText(nameKey)));
    // RefreshDesc also rewrites the description text, so this one call settles both the slogan and
    // "Desc" for the type.
    const std::string slogan = RefreshDesc(type);
    UIWidgets::SetText(_slogan, Framework::StringHelper::Format("{0}", slogan));
    // An empty ribbon reads as a broken picture: it shows only with a slogan on it.
    UIWidgets::SetActive(_sloganRibbon, !slogan.empty());
}

std::string UIGetAwardHandler::RefreshDesc(int awardType) {
    // Emptied first because the popup's widgets are reused: a description from an earlier defence
    // award would otherwise stay under the next one.
    UIWidgets::SetText(_desc, std::string());
    switch (static_cast<EAwardType>(awardType)) {
    case EAwardType::Skin:
        return LanguageHelper::GetText("NewSkin");
    case EAwardType::Scene:
        return LanguageHelper::GetText("NewScene");
    case EAwardType::Buff:
        return LanguageHelper::GetText("NewBuff");
    case EAwardType::StoneCup:
    case EAwardType::SilverCup:
    case EAwardType::GoldedCup:
        return LanguageHelper::GetText("NewDiaoXiang");
    // The defence explains itself in "Desc" and returns no slogan, which makes ShowGetAward hide
    // the ribbon.
    case EAwardType::Defense:
        UIWidgets::SetText(_desc, LanguageHelper::GetText("DefenseDesc"));
        return std::string();
    default:
        return std::string();
    }
}

} // namespace Zor
