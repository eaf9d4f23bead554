/*
 * Shows one weapon with its level, properties, talent and skin, and sells levels for diamonds or
 * for a watched advertisement. OnShow takes the weapon id and fills the screen; RefreshData then
 * derives _curLvl, _price and _nextLvlIndex, which the click handlers rely on. Both ways of buying
 * change the archive first and call RefreshData afterwards, so the fields follow the archive. The
 * advertisement's levels arrive in a coroutine that can outlast the screen, so it carries its own
 * weapon id and a reference to _life. OnClose gives back the input, camera, hint bubble and
 * banner.
 */
#include "screens/weapon/UIWeaponDetailHandler.h"

#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/notices/MainScreens.h"
#include "screens/notices/ScreenData.h"
#include "screens/notices/UICommonAlertHandler.h"
#include "screens/results/SelfInput.h"
#include "screens/talent/UIRandomPropertyItem.h"
#include "screens/top/UITaskHandler.h"
#include "screens/weapon/UIWeaponHandler.h"

#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "data/docs/DocMgr.h"
#include "data/static/SDWeapon.h"
#include "data/static/SDWeaponUpgrade.h"
#include "fighters/role/Role.h"
#include "fighters/role/RoleBottom.h"
#include "fighters/weapons/Weapon.h"
#include "framework/audio/AudioMgr.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/screens/helpers/EffectCamera.h"
#include "framework/tasks/CoroutineHelper.h"
#include "framework/util/StringHelper.h"
#include "framework/util/Util.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "game/cameras/MainCamera.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/GSEventController.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/task/Wait.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace Zor {

namespace {

// The position in this array is the rating itself: 0 for none, then 1 B, 2 A and 3 S.
// RefreshTalent compares the index with the row's rating, so the order must not change.
constexpr const char* kTalentRatings[] = {"Bottom/Upgrade/Talent/BottomNone", "Bottom/Upgrade/Talent/BottomB",
                                          "Bottom/Upgrade/Talent/BottomA", "Bottom/Upgrade/Talent/BottomS"};
// The pause before the advertisement's first level and between its levels, in seconds.
constexpr float kAdsFirstDelay = 0.2f;
constexpr float kAdsStepDelay = 0.5f;
// Seconds until an effect placed at the character's feet is destroyed.
constexpr float kEffectTime = 2.0f;

// A path without a button is skipped without a message, so an object renamed in the prefab shows
// up only as a button that does nothing.
void OnClick(engine::GameObject* ui, const char* path, std::function<void()> action) {
    if (auto* button = UIChildLookup::Find<engine::Button>(ui, path)) {
        button->onClick.AddListener(std::move(action));
    }
}

const StaticData::SDWeapon* WeaponRow(const std::string& id) {
    return StaticData::SDWeapon::GetData(id);
}

// A level without a row counts as 0, so it adds nothing to a sum of prices.
int PriceOf(const std::string& weaponId, int lvl) {
    const StaticData::SDWeaponUpgrade* row = StaticData::SDWeaponUpgrade::GetData(weaponId, lvl);
    return row ? row->price : 0;
}

GSEventController* Analytics() {
    const Main* main = Main::Instance.get();
    return main ? main->gSEventController.get() : nullptr;
}

Framework::ResourceManager* Loader() {
    const Main* main = Main::Instance.get();
    return main ? main->resMng : nullptr;
}

} // namespace

// The object carries no data. Callbacks and coroutines hold a reference to it and stop when it is
// gone with the handler.
UIWeaponDetailHandler::UIWeaponDetailHandler() : _life(std::make_unique<engine::Object>()) {}

UIWeaponDetailHandler::~UIWeaponDetailHandler() = default;

UIWeaponDetailHandler* UIWeaponDetailHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UIWeaponDetailHandler>(Framework::WeaponDetail) : nullptr;
}

void UIWeaponDetailHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    // Emptied first, so that a second creation does not add four more rows behind the old ones.
    _propertyItem.clear();
    _upgradeGo = UIChildLookup::Find<engine::RectTransform>(ui, "Bottom/Upgrade");
    if (engine::RectTransform* block = _upgradeGo.get()) {
        // The block's place in the prefab is the one for a weapon at the top level. RefreshData
        // works from this stored value each time, so repeated refreshes do not push the block
        // further down.
        _upgradeLocalPos = block->anchoredPosition();
    }
    // The four rows match the cycle of four in GetNextIndex; changing one number means changing
    // the other.
    for (int i = 0; i < 4; ++i) {
        auto item = std::make_unique<WeaponPropertyItem>();
        item->Init(UIChildLookup::Find(ui, "Bottom/Upgrade/Item_" + std::to_string(i)), i);
        _propertyItem.push_back(std::move(item));
    }
    _twoUpradeBtn = UIChildLookup::Find(ui, "Bottom/Btns/TwoUpgradeBtn");
    _threeUpgradeBtn = UIChildLookup::Find(ui, "Bottom/Btns/ThreeUpgradeBtn");
    _twoTalentBtn = UIChildLookup::Find(ui, "Bottom/Btns/TwoTalentBtn");
    _twoUpgradePrice = UIChildLookup::Find<engine::Text>(ui, "Bottom/Btns/TwoUpgradeBtn/Upgrade/Price");
    _threeUpgradePrice = UIChildLookup::Find<engine::Text>(ui, "Bottom/Btns/ThreeUpgradeBtn/Upgrade/Price");
    _twoEquipText = UIChildLookup::Find<engine::Text>(ui, "Bottom/Btns/TwoUpgradeBtn/Equip/Text");
    _threeEquipText = UIChildLookup::Find<engine::Text>(ui, "Bottom/Btns/ThreeUpgradeBtn/Equip/Text");
    _twoTalentEquipText = UIChildLookup::Find<engine::Text>(ui, "Bottom/Btns/TwoTalentBtn/Equip/Text");
    _title = UIChildLookup::Find<engine::Text>(ui, "Bottom/Title/Text");
    _skin = UIChildLookup::Find<engine::Image>(ui, "Bottom/Skin/Icon");
    _lockGo = UIChildLookup::Find(ui, "Bottom/Skin/Lock");
    _bar1 = UIChildLookup::Find(ui, "Bottom/Skin/Bar_1");
    _lvlText = UIChildLookup::Find<engine::Text>(ui, "Bottom/Skin/Bar_1/Lvl");
    _barFull = UIChildLookup::Find(ui, "Bottom/Skin/Bar_Full");
    _talent = UIChildLookup::Find(ui, "Bottom/Upgrade/Talent");
    _talentTitle = UIChildLookup::Find<engine::Text>(ui, "Bottom/Upgrade/Talent/Title");
    _talentVal = UIChildLookup::Find<engine::Text>(ui, "Bottom/Upgrade/Talent/Val");
    for (size_t i = 0; i < _talentGo.size(); ++i) {
        _talentGo[i] = UIChildLookup::Find(ui, kTalentRatings[i]);
    }
    _levelTo6Tips = UIChildLookup::Find<engine::Text>(ui, "Bottom/LevelTo6Tips");
    _adsConfrimTips = UIChildLookup::Find(ui, "AdsConfirm");
    _adsConfrimTipsText = UIChildLookup::Find<engine::Text>(ui, "AdsConfirm/Content/Text");

    OnClick(ui, "Bottom/Title/Button", [this] { OnCloseClick(); });
    OnClick(ui, "Bottom/Btns/TwoUpgradeBtn/Upgrade", [this] { OnUpgradeClick(); });
    OnClick(ui, "Bottom/Btns/ThreeUpgradeBtn/Upgrade", [this] { OnUpgradeClick(); });
    OnClick(ui, "Bottom/Btns/ThreeUpgradeBtn/AdsUpgrade", [this] { OnAdsUpgradeClick(); });
    for (const char* equip : {"Bottom/Btns/TwoUpgradeBtn/Equip", "Bottom/Btns/ThreeUpgradeBtn/Equip",
                              "Bottom/Btns/TwoTalentBtn/Equip"}) {
        OnClick(ui, equip, [this] { OnDressClick(); });
    }
    OnClick(ui, "Bottom/Btns/TwoTalentBtn/Upgrade", [this] { OnStrongerClick(); });
    OnClick(ui, "Bottom/Skin/Button", [this] { ChangeSkin(); });
    OnClick(ui, "AdsConfirm/Close", [this] { OnAdsConfrimCloseClick(); });
    OnClick(ui, "AdsConfirm/Button", [this] { OnAdsConfrimClick(); });
    ShowAdsBox(false);
}

void UIWeaponDetailHandler::OnShow(const Data& data) {
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->HideBannerAds();
        ads->PlayInterstitialAds(kInterstitialPlacement, {}, true);
    }
    ShowAdsBox(false);
    if (UITaskHandler* task = UITaskHandler::Get()) {
        task->Hide();
    }
    if (Framework::UIMgr* screens = MainScreens::Get()) {
        if (Framework::EffectCamera* effect = Framework::EffectCamera::instance.get()) {
            screens->SetCamera(Framework::WeaponDetail, effect->camera.get());
        }
    }
    // Input stays off until OnClose turns it on again, so the two calls must stay paired.
    SelfInput::Set(false);

    const std::string* id = ScreenDataItem<std::string>(data, 0);
    // Without an id in the data the string is empty. The missing row is logged below and the
    // screen still opens, with an empty title.
    _weaponId = id ? *id : std::string();
    const StaticData::SDWeapon* row = WeaponRow(_weaponId);
    if (!row) {
        engine::Log::Error("UIWeaponDetail: no weapon row for \"" + _weaponId + "\"; the screen shows no weapon");
    }
    _skinId = WeaponArchives::GetWeaponSkin(_weaponId);
    UIWidgets::SetText(_title, row ? LanguageHelper::GetText(row->name) : std::string());
    RefreshEquipInfo();
    // Has to run before RefreshSkin, which reads _curLvl to decide whether the second skin shows
    // its lock.
    RefreshData();
    RefreshTalent();
    RefreshSkin();
}

void UIWeaponDetailHandler::OnClose() {
    if (UITaskHandler* task = UITaskHandler::Get()) {
        // OnShow hid the bubble; Refresh works out the hint afresh, since a purchase here may have
        // changed which one applies.
        task->Refresh();
    }
    SelfInput::Set(true);
    if (Role* self = CameraMng::SelfRole()) {
        if (MainCamera* camera = self->mainCamera.get()) {
            camera->BackToInit(-1);
        }
    }
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->StartBannerAds(true, kBannerPlacement);
    }
}

void UIWeaponDetailHandler::RefreshData() {
    // The level is read without the talent, because a talent's id is higher than MaxLvl and would
    // not work as a level.
    _curLvl = WeaponArchives::GetWeaponLvlWithoutTalent(_weaponId);
    const bool full = _curLvl >= MaxLvl;
    UIWidgets::SetActive(_bar1, !full);
    UIWidgets::SetActive(_barFull, full);
    UIWidgets::SetActive(_talent, full);
    if (engine::RectTransform* block = _upgradeGo.get()) {
        // Below the top level the talent block is hidden and the upgrade block sits kUpgradeDrop
        // lower.
        block->SetAnchoredPosition(full ? _upgradeLocalPos : _upgradeLocalPos - glm::vec2(0, kUpgradeDrop));
    }
    if (!full) {
        UIWidgets::SetText(_lvlText, Framework::StringHelper::Format("Lv{0}", _curLvl));
    }
    for (int i = 0; i < static_cast<int>(_propertyItem.size()); ++i) {
        // Row i takes its property from level i + 2, the first level that raises it: row 0 from
        // level 2, row 3 from level 5. Level 6 then comes back to row 0. A missing row falls back
        // to property 0.
        const StaticData::SDWeaponUpgrade* row = StaticData::SDWeaponUpgrade::GetData(_weaponId, i + 2);
        _propertyItem[static_cast<size_t>(i)]->Refresh(
            _curLvl, _weaponId, static_cast<EWeaponProperty>(row ? row->proptyName : 0));
    }
    // The tip counts the levels still to go, so one level before the super skill it says 1. From
    // that level on the text is emptied.
    UIWidgets::SetText(_levelTo6Tips,
                       _curLvl < kSuperSkillLvl
                           ? Framework::StringHelper::Format(LanguageHelper::GetText("LevelTo6Tips"),
                                                             kSuperSkillLvl - _curLvl)
                           : std::string());
    // Comes last, because it marks the next level on one of the items and their Refresh calls
    // above must be done by then.
    _nextLvlIndex = RefreshNextLvl();
}

// Returns the index of the property row the next level raises, or -1 when no level can be bought.
// In the -1 cases _price keeps its old value, so callers must test the index before using the
// price.
int UIWeaponDetailHandler::RefreshNextLvl() {
    // All three button groups go off first, so at most one is on afterwards, whatever the last
    // refresh showed.
    ToggleAll();
    if (_curLvl >= MaxLvl) {
        UIWidgets::SetActive(_twoTalentBtn, true);
        return -1;
    }
    const StaticData::SDWeaponUpgrade* next = StaticData::SDWeaponUpgrade::GetData(_weaponId, _curLvl + 1);
    if (!next) {
        // Without its row the next level has no price and no numbers: it is not offered.
        engine::Log::Error("UIWeaponDetail: no upgrade row " + WeaponPropertyItem::GetWeaponLvlId(_weaponId, _curLvl + 1) +
                           "; the weapon cannot be upgraded");
        return -1;
    }
    const int index = GetNextIndex();
    if (index < static_cast<int>(_propertyItem.size())) {
        _propertyItem[static_cast<size_t>(index)]->RefrehNextLvl();
    }
    _price = next->price;
    // With a price of 50, 49 diamonds bring the group that also has the advertisement button,
    // while exactly 50 bring the plain one.
    const bool shortOfDiamonds = PlayerArchive::diamond() < _price;
    UIWidgets::SetActive(shortOfDiamonds ? _threeUpgradeBtn : _twoUpradeBtn, true);
    UIWidgets::SetText(shortOfDiamonds ? _threeUpgradePrice : _twoUpgradePrice, std::to_string(_price));
    return index;
}

int UIWeaponDetailHandler::GetNextIndex() const {
    // Level 1 gives row 0, since level 2 raises it; level 4 gives row 3, and level 5 starts again
    // at row 0.
    return (WeaponArchives::GetWeaponLvlWithoutTalent(_weaponId) - 1) % 4;
}

void UIWeaponDetailHandler::ToggleAll() {
    UIWidgets::SetActive(_twoUpradeBtn, false);
    UIWidgets::SetActive(_threeUpgradeBtn, false);
    UIWidgets::SetActive(_twoTalentBtn, false);
}

// _price already covers level _curLvl + 1, so the loop starts at _curLvl + 2. If kAdsLevels were
// 3, a weapon at level 4 would add levels 5, 6 and 7. Levels above MaxLvl are left out, so the sum
// shrinks near the top.
int UIWeaponDetailHandler::AdsLevelsPrice() const {
    int sum = _price;
    for (int lvl = _curLvl + 2; lvl <= _curLvl + kAdsLevels && lvl <= MaxLvl; ++lvl) {
        sum += PriceOf(_weaponId, lvl);
    }
    return sum;
}

void UIWeaponDetailHandler::OnUpgradeClick() {
    if (_nextLvlIndex < 0) {
        return;
    }
    // Diamonds buy levels only for a weapon the user owns: the archive would keep them and grant nothing.
    if (!WeaponArchives::HasWeapon(_weaponId)) {
        engine::Log::Warning("UIWeaponDetail: \"" + _weaponId + "\" is not owned; it cannot be upgraded");
        return;
    }
    // Too few diamonds are not refused outright: the box offers the advertisement instead and
    // names the diamonds its levels would cost. Nothing is paid on this path.
    if (PlayerArchive::diamond() < _price) {
        UIWidgets::SetText(_adsConfrimTipsText, Framework::StringHelper::Format(
                                                    LanguageHelper::GetText("WeaponDetailAdsTip"), AdsLevelsPrice()));
        ShowAdsBox(true);
        return;
    }
    FinishUpgradeGuide();
    if (GSEventController* analytics = Analytics()) {
        // The level sent here is the one before the purchase.
        analytics->SendUpradgeWeaponAds(_weaponId, _curLvl, false);
    }
    // Held to the end of the function and opened before the payment, so the diamonds and the level
    // they bought are stored together.
    DocMgr::SaveGroup purchase;
    PlayerArchive::CostDiamond(_price);
    // The level that brings the super skill shows it on the held weapon, whichever way it was bought.
    if (_curLvl == kSuperSkillLvl - 1) {
        PlaySuperSkillEffect();
    } else {
        // Both effects run before RefreshData, while _nextLvlIndex still points at the row being
        // bought; afterwards it would name the following one.
        PlayUpgradeEffect();
    }
    WeaponArchives::UpgradeWeaponLvl(_weaponId, 1);
    RefreshData();
    RefreshSuperSkill();
}

// Ownership and level are checked before the video starts, so that nobody watches one for a weapon
// that can take no level.
void UIWeaponDetailHandler::OnAdsUpgradeClick() {
    if (!WeaponArchives::HasWeapon(_weaponId) || _curLvl >= MaxLvl) {
        engine::Log::Warning("UIWeaponDetail: \"" + _weaponId + "\" cannot take more levels");
        return;
    }
    AdsMgr* ads = AdsMgr::Get();
    if (!ads) {
        engine::Log::Warning("UIWeaponDetail: no advertisements in this run");
        return;
    }
    // The weapon is the one shown when the player asked, whatever the screen shows when the video ends.
    ads->PlayRewardAds(AdsMgr::FinishedAction(_life.get(), [this, weaponId = _weaponId](bool success) {
        // A video that did not succeed gives no levels and leaves the tutorial step open.
        if (!success) {
            return;
        }
        FinishUpgradeGuide();
        // The coroutine runs on a named host and not on this screen, so the levels keep coming
        // after the screen closes. It gets its own reference to _life for that time.
        Framework::CoroutineHelper::instance().DoFunc(Const::HOME_COROUNTINE,
                                                      CoUpgrade(weaponId, engine::Ref<engine::Object>(_life.get())));
    }));
}

// Grants the levels one by one with a pause between them. The id is taken by value, because a
// reference could dangle across the waits. After each wait life is tested before anything of the
// handler is used.
engine::Task UIWeaponDetailHandler::CoUpgrade(std::string weaponId, engine::Ref<engine::Object> life) {
    co_await engine::WaitForSeconds(kAdsFirstDelay);
    for (int step = 0; step < kAdsLevels && life; ++step) {
        // Read again at every step, since the level may have changed during the pause.
        const int lvl = WeaponArchives::GetWeaponLvlWithoutTalent(weaponId);
        // When the screen is closed or shows another weapon, its rows and _nextLvlIndex do not
        // belong to this upgrade. Only the effect at the character's feet is played then.
        const bool onScreen = IsOpen() && _weaponId == weaponId;
        if (lvl < MaxLvl) {
            if (lvl == kSuperSkillLvl - 1) {
                PlaySuperSkillEffect(weaponId);
            } else if (onScreen) {
                PlayUpgradeEffect();
            } else {
                PlayAtSelf(kGroundUpgradeEffect);
            }
        }
        WeaponArchives::UpgradeWeaponLvl(weaponId, 1);
        if (onScreen) {
            // Moves _nextLvlIndex on, so that the next step plays its effect on the right row.
            RefreshData();
        }
        co_await engine::WaitForSeconds(kAdsStepDelay);
    }
    // The loop also ends when the handler is gone, so this test comes before the last uses of its
    // members.
    if (!life) {
        co_return;
    }
    if (GSEventController* analytics = Analytics()) {
        analytics->SendUpradgeWeaponAds(weaponId, WeaponArchives::GetWeaponLvlWithoutTalent(weaponId), true);
    }
    RefreshSuperSkill();
}

void UIWeaponDetailHandler::OnAdsConfrimClick() {
    ShowAdsBox(false);
    // The box and the direct button share this path, so its checks apply to both.
    OnAdsUpgradeClick();
}

void UIWeaponDetailHandler::OnAdsConfrimCloseClick() {
    ShowAdsBox(false);
}

// Does nothing unless the tutorial is at the upgrade step, so it can be called on each purchase.
// The archive is told first, because the refresh that FinishTask schedules reads the tutorial step
// from it.
void UIWeaponDetailHandler::FinishUpgradeGuide() {
    if (PlayerArchive::guideStep() != kUpgradeGuideStep) {
        return;
    }
    PlayerArchive::FinishGuide(PlayerArchive::guideStep());
    if (UITaskHandler* task = UITaskHandler::Get()) {
        task->FinishTask();
    }
}

void UIWeaponDetailHandler::RefreshSuperSkill() {
    if (Framework::UIMgr* screens = MainScreens::Get()) {
        screens->RefreshUI(Framework::SuperSkill);
    }
}

void UIWeaponDetailHandler::PlayUpgradeEffect() {
    // With no next level there is no row to play on, and the effect at the feet is left out too.
    if (_nextLvlIndex == -1) {
        return;
    }
    PlayBarEffect();
    PlayAtSelf(kGroundUpgradeEffect);
}

void UIWeaponDetailHandler::PlayBarEffect() {
    // Tested before the prefab is created, so an effect without a row to take it never enters the
    // scene.
    if (!IsOpen() || _nextLvlIndex < 0 || _nextLvlIndex >= static_cast<int>(_propertyItem.size())) {
        return;
    }
    Framework::ResourceManager* loader = Loader();
    engine::GameObject* effect = loader ? loader->InstantiatePrefab(kUpgradeEffect) : nullptr;
    if (!effect) {
        engine::Log::Warning(std::string("UIWeaponDetail: no effect ") + kUpgradeEffect);
        return;
    }
    _propertyItem[static_cast<size_t>(_nextLvlIndex)]->PlayUpgradeEffect(effect);
}

void UIWeaponDetailHandler::PlaySuperSkillEffect() {
    PlaySuperSkillEffect(_weaponId);
}

void UIWeaponDetailHandler::PlaySuperSkillEffect(const std::string& weaponId) {
    // Only the weapon that got its super skill glows; the character may hold another one.
    Role* self = CameraMng::SelfRole();
    Weapon* held = self ? self->gameObject()->GetComponentInChildren<Weapon>() : nullptr;
    if (held && held->itemID == weaponId) {
        held->UnlockSuperSkill();
    }
    // The effect, the sound and the message belong to the unlock itself, so they play even when
    // the character holds another weapon or none.
    PlayAtSelf(kSuperSkillEffect);
    Framework::AudioMgr::PlayAudioSync(kSuperSkillSound, glm::vec3(0), 1);
    if (Main* main = Main::Instance.get()) {
        main->ShowMsg(LanguageHelper::GetText("UINotice_dazhaojiesuo"));
    }
}

// The effect appears at the feet with no rotation, as glm::quat takes w first. No parent is given,
// only the position at this moment. Without a character or a loader nothing is played.
void UIWeaponDetailHandler::PlayAtSelf(const char* path) {
    Role* self = CameraMng::SelfRole();
    RoleBottom* bottom = self ? self->rBottom.get() : nullptr;
    Framework::ResourceManager* loader = Loader();
    if (!bottom || !loader) {
        return;
    }
    if (engine::GameObject* effect = loader->InstantiatePrefab(path, bottom->transform()->position(), glm::quat(1, 0, 0, 0))) {
        engine::Destroy(effect, kEffectTime);
    }
}

void UIWeaponDetailHandler::RefreshTalent() {
    const int talent = WeaponArchives::GetWeaponTalentId(_weaponId);
    // Numbers up to MaxLvl are ordinary levels; only a higher one is a talent row.
    if (talent <= MaxLvl) {
        return;
    }
    const StaticData::SDWeaponUpgrade* chosen = StaticData::SDWeaponUpgrade::GetData(_weaponId, talent);
    if (!chosen) {
        engine::Log::Error("UIWeaponDetail: no talent row " + WeaponPropertyItem::GetWeaponLvlId(_weaponId, talent));
        return;
    }
    const auto property = static_cast<EWeaponProperty>(chosen->proptyName);
    UIWidgets::SetText(_talentTitle, LanguageHelper::GetText(WeaponPropertyItem::PropertyName(property)));
    UIWidgets::SetText(_talentVal, UIRandomPropertyItem::GainText(chosen));
    for (size_t i = 0; i < _talentGo.size(); ++i) {
        // Exactly the plate whose index equals the rating is on, so a rating outside 0 to 3 shows
        // none.
        UIWidgets::SetActive(_talentGo[i], static_cast<int>(i) == chosen->rating);
    }
}

void UIWeaponDetailHandler::RefreshSkin() {
    const bool second = _skinId == 1;
    // The skin index counts from 0 but the sprite names from 1: for "Spear", skin 0 uses "Spear-1"
    // and skin 1 uses "Spear-2".
    Framework::Util::SetSprite(kSkinAtlas, _skin.get(),
                               Framework::StringHelper::Format(second ? "{0}-2" : "{0}-1", _weaponId));
    UIWidgets::SetActive(_lockGo, second && _curLvl < MaxLvl);
}

void UIWeaponDetailHandler::ChangeSkin() {
    // Switches between 0 and 1.
    _skinId = (_skinId + 1) % 2;
    RefreshSkin();
    // Below the top level the change is only a preview: the picture and the lock are updated, but
    // nothing is saved, and the next OnShow reads the stored skin again.
    if (_curLvl < MaxLvl) {
        return;
    }
    WeaponArchives::SetWeaponSkin(_weaponId, _skinId);
    UIWeaponHandler* weapons = UIWeaponHandler::Get();
    if (const StaticData::SDWeapon* row = WeaponRow(_weaponId); row && weapons) {
        // This is the same call the equip button makes, so choosing a skin at the top level also
        // puts the weapon on.
        weapons->DressWeapon(row, false);
    }
}

void UIWeaponDetailHandler::RefreshEquipInfo() {
    SetEquipTexts(LanguageHelper::GetText(WeaponArchives::curUseWeapon() == _weaponId ? "TakeOff" : "Equip"));
}

void UIWeaponDetailHandler::SetEquipTexts(const std::string& text) {
    UIWidgets::SetText(_twoEquipText, text);
    UIWidgets::SetText(_threeEquipText, text);
    UIWidgets::SetText(_twoTalentEquipText, text);
}

// The current weapon is taken off, and another one is put on at once unless a weapon is being
// tried. In that case the player has to confirm the replacement first.
void UIWeaponDetailHandler::OnDressClick() {
    const StaticData::SDWeapon* row = WeaponRow(_weaponId);
    UIWeaponHandler* weapons = UIWeaponHandler::Get();
    const Main* main = Main::Instance.get();
    // Without Main no weapon counts as tried, so the equip goes ahead directly.
    const std::string tried = main ? main->lastTryWeapon : std::string();
    if (!row) {
        engine::Log::Warning("UIWeaponDetail: no weapon row for \"" + _weaponId + "\" to equip");
    } else if (WeaponArchives::curUseWeapon() == _weaponId) {
        if (weapons) {
            weapons->TakeOffWeapon(row);
        }
    } else if (tried.empty()) {
        if (weapons) {
            weapons->DressWeapon(row, false);
        }
    } else {
        const StaticData::SDWeapon* triedRow = WeaponRow(tried);
        MainScreens::Open(Framework::UICommonAlert,
                          {Framework::StringHelper::Format(LanguageHelper::GetText("WeaponTryReplaceTip"),
                                                           LanguageHelper::GetText(triedRow ? triedRow->name : tried))});
        if (auto* alert = MainScreens::Get() ? MainScreens::Get()->GetUIHandler<UICommonAlertHandler>(
                                                   Framework::UICommonAlert)
                                             : nullptr) {
            alert->SetOkCallback([this] { OnConfirmReplace(); });
        }
    }
    // While the question is open nothing has been equipped yet, so the label stays;
    // OnConfirmReplace refreshes it again after the change.
    RefreshEquipInfo();
}

void UIWeaponDetailHandler::OnConfirmReplace() {
    if (UIWeaponHandler* weapons = UIWeaponHandler::Get()) {
        weapons->DressWeapon(WeaponRow(_weaponId), false);
    }
    if (Main* main = Main::Instance.get()) {
        // The tried weapon is cleared once it has been replaced; otherwise the next equip would
        // ask the same question again.
        main->SetLastTryWeapon("");
    }
    RefreshEquipInfo();
}

void UIWeaponDetailHandler::OnStrongerClick() {
    // The id goes as the first data item, the string the talent screen expects.
    MainScreens::Open(Framework::RandomProperty, {_weaponId});
}

void UIWeaponDetailHandler::OnCloseClick() {
    MainScreens::Close(Framework::WeaponDetail);
}

void UIWeaponDetailHandler::ShowAdsBox(bool show) {
    UIWidgets::SetActive(_adsConfrimTips, show);
}

} // namespace Zor
