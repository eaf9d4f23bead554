/*
 * Offers a weapon unlock or upgrade in exchange for a rewarded advertisement. OnCreate finds the
 * widgets and hooks up the two buttons, and OnShow settles which offer is on screen and stores it
 * in _type. The accept button copies that type into the advertisement's callback, which calls
 * Grant on success. Grant is static and works from the copied type alone, changing the archive
 * first and then the screens and objects that display the weapon.
 */
#include "screens/superskill/UINewWeaponAdsHandler.h"

#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/home/UIHomeItemHandler.h"
#include "screens/notices/MainScreens.h"
#include "screens/notices/ScreenData.h"
#include "screens/superskill/UISuperSkillHandler.h"
#include "screens/weapon/UIWeaponHandler.h"

#include "data/archives/WeaponArchives.h"
#include "data/static/SDWeapon.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/home/WeaponStation.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/GSEventController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace Zor {

namespace {

void SendOffer(const char* name) {
    const Main* main = Main::Instance.get();
    // Without a Main or its event controller the event is dropped silently, and the grant goes on.
    if (GSEventController* analytics = main ? main->gSEventController.get() : nullptr) {
        analytics->SendSpeicalAds(name);
    }
}

void SetShown(const engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* found = image.get()) {
        found->gameObject()->SetActive(shown);
    }
}

} // namespace

// _life is an otherwise empty object that OnAdsBtnClick hands over as the callback's owner, since
// the handler itself is created outside the scene's object tree.
UINewWeaponAdsHandler::UINewWeaponAdsHandler() : _life(std::make_unique<engine::Object>()) {}
UINewWeaponAdsHandler::~UINewWeaponAdsHandler() = default;

UINewWeaponAdsHandler* UINewWeaponAdsHandler::Get() {
    Framework::UIMgr* screens = MainScreens::Get();
    return screens ? screens->GetUIHandler<UINewWeaponAdsHandler>(Framework::UINewWaponAds) : nullptr;
}

void UINewWeaponAdsHandler::OnCreate(engine::GameObject* ui) {
    if (AdsMgr* ads = AdsMgr::Get()) {
        // This runs when the screen's object is created, not at each showing, which goes through
        // OnShow.
        ads->PlayInterstitialAds(kInterstitialPlacement, {}, true);
    }
    _ui = ui;
    _content = UIChildLookup::Find<engine::Text>(ui, "Confirm/Content/Text_01");
    _unlockImg = UIChildLookup::Find<engine::Image>(ui, "Confirm/Unlock");
    _upgradeImg = UIChildLookup::Find<engine::Image>(ui, "Confirm/Upgrade");
    if (auto* ok = UIChildLookup::Find<engine::Button>(ui, "Confirm/Ok")) {
        ok->onClick.AddListener([this] { OnAdsBtnClick(); });
    }
    if (auto* close = UIChildLookup::Find<engine::Button>(ui, "Confirm/Close")) {
        close->onClick.AddListener([this] { OnCloseClick(); });
    }
}

void UINewWeaponAdsHandler::OnShow(const Data& data) {
    const EUINewWaponType* type = ScreenDataItem<EUINewWaponType>(data, 0);
    if (!type) {
        engine::Log::Warning("UINewWeaponAds: opened without an offer type; it offers the unlock");
    }
    // The value is reduced to two cases: a missing type or Unlock gives Unlock, and whatever else
    // was passed gives Upgrade. Later code can therefore treat "not Upgrade" as the unlock.
    _type = type && *type != EUINewWaponType::Unlock ? EUINewWaponType::Upgrade : EUINewWaponType::Unlock;
    const bool upgrade = _type == EUINewWaponType::Upgrade;
    SetShown(_unlockImg, !upgrade);
    SetShown(_upgradeImg, upgrade);
    UIWidgets::SetText(_content, LanguageHelper::GetText(upgrade ? "NewWeaponAdsUpgrade" : "NewWeaponAdsUnlock"));
}

void UINewWeaponAdsHandler::OnAdsBtnClick() {
    AdsMgr* ads = AdsMgr::Get();
    if (!ads) {
        engine::Log::Warning("UINewWeaponAds: no advertisements in this run");
        return;
    }
    // The offer is the one on screen when the player asked.
    ads->PlayRewardAds(AdsMgr::FinishedAction(_life.get(), [type = _type](bool success) {
        // A failed or aborted advertisement changes nothing and leaves the offer open for another
        // try.
        if (success) {
            Grant(type);
        }
    }));
}

void UINewWeaponAdsHandler::Grant(EUINewWaponType type) {
    MainScreens::Close(Framework::UINewWaponAds);
    UIHomeItemHandler* home = UIHomeItemHandler::Get();
    if (home) {
        home->HideNewWeaponAds();
    }
    if (type == EUINewWaponType::Upgrade) {
        SendOffer("NewWeapon_Upgrade");
        // The level is raised before the super skill panel is told, because that panel reads the
        // level from the archive when it redraws. It ignores the call if it shows another weapon.
        WeaponArchives::UpgradeWeaponLvl(Const::FLASH_LIGHT, kUpgradeLevels);
        if (UISuperSkillHandler* superSkill = UISuperSkillHandler::Get()) {
            superSkill->OnRefresh(Const::FLASH_LIGHT);
        }
    } else {
        SendOffer("NewWeapon_Unlock");
        WeaponArchives::ConfirmNewWeapon(Const::FLASH_LIGHT);
        if (WeaponStation* station = WeaponStation::FindWeaponStation(Const::FLASH_LIGHT)) {
            station->InitWeapon(true);
        } else {
            engine::Log::Warning(std::string("UINewWeaponAds: no display stand for ") + Const::FLASH_LIGHT);
        }
        const StaticData::SDWeapon* row = StaticData::SDWeapon::GetData(Const::FLASH_LIGHT);
        UIWeaponHandler* weapons = UIWeaponHandler::Get();
        // Dressing needs both the weapon's table row and the weapon screen's handler; if either is
        // missing, the weapon stays unlocked in the archive but isn't put on.
        if (row && weapons) {
            weapons->DressWeapon(row, false);
        }
    }
    // The home screen is refreshed last, after the archive has changed in either branch.
    if (home) {
        home->Refresh();
        home->HideNewWeaponBtn();
    }
}

void UINewWeaponAdsHandler::OnCloseClick() {
    MainScreens::Close(Framework::UINewWaponAds);
}

} // namespace Zor
