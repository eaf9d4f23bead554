/*
 * Drives the panel where a weapon's unlock time is waited out, shortened with diamonds or a
 * rewarded advertisement, and finally claimed. OnShow takes the weapon row and its station from
 * the data and picks the countdown block or the finished block by the time left in WeaponArchives.
 * OnUpdate then counts a local copy of that time down, while a speed-up reads it afresh from the
 * archive; both switch to the finished block at zero. Claiming runs as a coroutine during which
 * _isShowAnim blocks further clicks and closing. OnClose gives back what OnShow took, such as the
 * character's input and the banner, and stops the countdown.
 */
#include "screens/weapon/UIWeaponHandler.h"

#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/notices/MainScreens.h"
#include "screens/notices/ScreenData.h"
#include "screens/top/UITaskHandler.h"

#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "data/docs/DocMgr.h"
#include "data/static/SDConstant.h"
#include "data/static/SDWeapon.h"
#include "fighters/input/RoleInput.h"
#include "fighters/role/Role.h"
#include "fighters/role/RoleBottom.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/Weapon.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/tasks/CoroutineHelper.h"
#include "framework/time/TimeMgr.h"
#include "framework/util/StringHelper.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "game/home/SelfCamera.h"
#include "game/home/WeaponStation.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/GSEventController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Text.h"

#include <glm/common.hpp>

namespace Zor {

namespace {

constexpr const char* kBuyWeaponStep = "buyWeapon";
// The camera's ease toward the main stage while the claimed weapon flies.
constexpr float kClaimCameraRate = 0.05f;
constexpr float kClaimCameraDistance = 3;
// How fast the progress bar catches up with the time left, per second.
constexpr float kSliderCatchUp = 10;

// Does nothing without a character or its input. OnShow turns input off and OnClose on again, so
// the two calls have to stay paired.
void SetSelfInput(bool on) {
    Role* self = CameraMng::SelfRole();
    if (RoleInput* input = self ? self->rInput.get() : nullptr) {
        input->canInput = on;
    }
}

GSEventController* Analytics() {
    const Main* main = Main::Instance.get();
    return main ? main->gSEventController.get() : nullptr;
}

// A path without a button is skipped silently, so a template lacking one still opens, only without
// that click.
void AddClick(engine::GameObject* ui, const std::string& path, std::function<void()> click) {
    if (auto* button = UIChildLookup::Find<engine::Button>(ui, path)) {
        button->onClick.AddListener(std::move(click));
    }
}

} // namespace

// Null until both Main and its screen manager exist, so callers have to test the result.
UIWeaponHandler* UIWeaponHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UIWeaponHandler>(Framework::WeaponItemUI) : nullptr;
}

// Both groups have the same children below their root, so one path prefix binds either. It also
// adds a click listener, so a second call on the same widgets would make one click pay twice.
void UIWeaponHandler::BindGroup(SpeedGroup& group, const std::string& path) {
    group.root = UIChildLookup::Find(_ui.get(), path);
    group.goldImg = UIChildLookup::Find<engine::Image>(_ui.get(), path + "/GoldSpeedUp");
    group.goldTimeText = UIChildLookup::Find<engine::Text>(_ui.get(), path + "/GoldSpeedUp/TimeText");
    group.goldText = UIChildLookup::Find<engine::Text>(_ui.get(), path + "/GoldSpeedUp/Gold/Text");
    AddClick(_ui.get(), path + "/GoldSpeedUp", [this] { OnGoldSpeedClick(); });
}

void UIWeaponHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    _animator = ui ? ui->GetComponent<engine::Animator>() : nullptr;
    _weaponName = UIChildLookup::Find<engine::Text>(ui, "Bottom/Title/Text");
    _unlockGo = UIChildLookup::Find(ui, "Bottom/Unlocking");
    _finishGo = UIChildLookup::Find(ui, "Bottom/Finish");
    _timeSlider = UIChildLookup::Find<engine::Slider>(ui, "Bottom/Unlocking/Time");
    _timeText = UIChildLookup::Find<engine::Text>(ui, "Bottom/Unlocking/Time/Text");
    BindGroup(_oneBtn, "Bottom/Unlocking/OneBtn");
    BindGroup(_twoBtn, "Bottom/Unlocking/TwoBtns");
    _adTimeText = UIChildLookup::Find<engine::Text>(ui, "Bottom/Unlocking/TwoBtns/AdsSpeedUp/TimeText");
    _adTips = UIChildLookup::Find(ui, "Bottom/Unlocking/TwoBtns/AdsTips");
    AddClick(ui, "Bottom/Unlocking/TwoBtns/AdsSpeedUp", [this] { OnAdsSpeedClick(); });
    AddClick(ui, "Bottom/Finish/Confirm", [this] { OnConfirmClick(); });
    AddClick(ui, "Bottom/Title/Button", [this] { OnCloseClick(); });
}

void UIWeaponHandler::OnShow(const Data& data) {
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->HideBannerAds();
        ads->PlayInterstitialAds("game_db", {}, true);
    }
    if (UITaskHandler* task = UITaskHandler::Get()) {
        task->Hide();
    }
    SetSelfInput(false);
    // Slot 0 holds the weapon row, slot 1 the station. The row is required; without a station the
    // panel still works and the station updates are skipped.
    const StaticData::SDWeapon* const* row = ScreenDataItem<const StaticData::SDWeapon*>(data, 0);
    WeaponStation* const* station = ScreenDataItem<WeaponStation*>(data, 1);
    _sdWeapon = row ? *row : nullptr;
    _weaponStation = station ? *station : nullptr;
    // No whole second equals -1, so the first UpdateLeftTime writes the text even if the last
    // weapon shown had the same time left.
    _lastTime = -1;
    if (!_sdWeapon) {
        engine::Log::Warning("UIWeaponItemPanel: opened without its weapon row");
        // Without a row both blocks stay hidden; the click handlers test _sdWeapon themselves, and
        // the close button keeps working.
        ToggleAll();
        return;
    }
    if (WeaponArchives::GetWeaponLeftTime(_sdWeapon->id) > 0) {
        ShowUnlock();
    } else {
        ShowFinish();
    }
    UIWidgets::SetText(_weaponName, LanguageHelper::GetText(_sdWeapon->name));
}

void UIWeaponHandler::ToggleAll() {
    UIWidgets::SetActive(_unlockGo, false);
    UIWidgets::SetActive(_finishGo, false);
}

// Needs _sdWeapon to be set. Every value the countdown uses is prepared here, so OnUpdate can go
// on from _leftTime and _totalTime alone.
void UIWeaponHandler::ShowUnlock() {
    ToggleAll();
    UIWidgets::SetActive(_unlockGo, true);
    // This one weapon gets the group without an advertisement button; the others get diamonds and
    // advertisement side by side.
    const bool diamondOnly = _sdWeapon->id == kDiamondOnlyWeapon;
    UIWidgets::SetActive(_oneBtn.root, diamondOnly);
    UIWidgets::SetActive(_twoBtn.root, !diamondOnly);
    if (!diamondOnly) {
        UIWidgets::SetText(_adTimeText, Framework::StringHelper::Format(
                                            LanguageHelper::GetText("UIWeaponItemPanel_AdsSpeedUp_TimeText"),
                                            _sdWeapon->adTime));
    }
    // Has to be set before the texts below and before CheckDiamond, which returns early while no
    // group is chosen.
    _shownGroup = diamondOnly ? &_oneBtn : &_twoBtn;
    // The row gives hours, the countdown runs in seconds: 2 becomes 7200.
    _totalTime = _sdWeapon->unLocktime * 3600;
    _leftTime = WeaponArchives::GetWeaponLeftTime(_sdWeapon->id);
    UIWidgets::SetText(_shownGroup->goldTimeText,
                       Framework::StringHelper::Format(LanguageHelper::GetText("UIWeaponItemPanel_GoldSpeedUp_Text"),
                                                       StaticData::SDConstant::GoldSpeedUpMinutes()));
    UIWidgets::SetText(_shownGroup->goldText, std::to_string(_sdWeapon->price));
    if (engine::Slider* slider = _timeSlider.get(); slider && _totalTime > 0) {
        // Set directly, without easing, so the bar opens at its true place. With 7200 s in total
        // and 1800 s left it starts at 0.75.
        slider->SetValue((_totalTime - _leftTime) / _totalTime);
    }
    UpdateLeftTime();
    CheckDiamond();
}

// Reached from OnShow, the countdown and a speed-up alike, so the station is switched to its
// claimable state whichever way the wait ended.
void UIWeaponHandler::ShowFinish() {
    ToggleAll();
    if (WeaponStation* station = _weaponStation.get()) {
        station->SetWeaponState(EWeaponState::CanGet);
    }
    UIWidgets::SetActive(_finishGo, true);
}

// Rewrites the text only when the whole second changes: 61.9 and 61.2 both show 61, and the next
// write comes below 61.
void UIWeaponHandler::UpdateLeftTime() {
    const int whole = static_cast<int>(_leftTime);
    if (whole != _lastTime && _timeText) {
        _lastTime = whole;
        UIWidgets::SetText(_timeText, Framework::TimeMgr::FormatTime(whole));
    }
}

// Only colours the button and shows the hint; the click stays possible, and OnGoldSpeedClick tests
// the balance again. With a price of 50, 49 diamonds give grey and 50 give white.
void UIWeaponHandler::CheckDiamond() {
    if (!_sdWeapon || !_shownGroup) {
        return;
    }
    Framework::UIMgr* screens = MainScreens::Get();
    engine::Image* image = _shownGroup->goldImg.get();
    const bool short_ = PlayerArchive::diamond() < _sdWeapon->price;
    if (screens && image) {
        short_ ? screens->SetGray(image) : screens->SetWhite(image);
    }
    UIWidgets::SetActive(_adTips, short_);
}

void UIWeaponHandler::OnUpdate(float dt) {
    // Zero means finished or closed. Returning here keeps ShowFinish from running again on every
    // later frame.
    if (_leftTime <= 0) {
        return;
    }
    _leftTime -= dt;
    if (_leftTime < 0) {
        // Clamped before the text and the bar use it, so the last step shows zero and aims the bar
        // at exactly 1.
        _leftTime = 0;
        ShowFinish();
    }
    UpdateLeftTime();
    if (engine::Slider* slider = _timeSlider.get(); slider && _totalTime > 0) {
        const float target = (_totalTime - _leftTime) / _totalTime;
        // Covers a share of the remaining gap per frame: at dt 0.02 that is 0.02 * 10, a fifth.
        // After a speed-up the bar therefore glides to the new value instead of jumping.
        slider->SetValue(glm::mix(slider->value(), target, dt * kSliderCatchUp));
    }
}

void UIWeaponHandler::OnGoldSpeedClick() {
    if (!_sdWeapon) {
        return;
    }
    if (PlayerArchive::diamond() < _sdWeapon->price) {
        if (Main* main = Main::Instance.get()) {
            main->ShowMsg(LanguageHelper::GetText("UINotice_Baoshibuzu"));
        }
    } else {
        PlaySpeedUpEffect();
        if (GSEventController* analytics = Analytics()) {
            analytics->SendSpeedUpGold(_sdWeapon->id);
        }
        // Lives to the end of this block, so its scope covers both the shortened time and the
        // payment.
        DocMgr::SaveGroup purchase;
        WeaponArchives::SpeedUp(_sdWeapon->id, false);
        PlayerArchive::CostDiamond(_sdWeapon->price);
        AfterSpeedUp();
    }
    // Runs on both branches, so a click without enough diamonds ends the tutorial step too.
    FinishBuyWeaponStep();
}

void UIWeaponHandler::OnAdsSpeedClick() {
    AdsMgr* ads = AdsMgr::Get();
    if (!ads || !_sdWeapon) {
        return;
    }
    // The answer may come after the panel closed; the row stays valid for the run.
    const StaticData::SDWeapon* row = _sdWeapon;
    // Works with the captured row, not _sdWeapon, because the panel may show another weapon by the
    // time the answer comes. The reward goes to the weapon the advertisement was started for.
    ads->PlayRewardAds([this, row](bool success) {
        engine::Log::Info(std::string("Ads play Result ") + (success ? "True" : "False"));
        if (!success) {
            return;
        }
        PlaySpeedUpEffect();
        WeaponArchives::SpeedUp(row->id, true);
        DressWeapon(row, false);
        // The panel is refreshed only if it is open on the same weapon; otherwise its time and
        // blocks belong to something else, and just the main station's time is brought up to date.
        if (row == _sdWeapon && isShow()) {
            AfterSpeedUp();
        } else if (WeaponStation* main = WeaponStation::mainStation()) {
            main->RefreshTime();
        }
        if (GSEventController* analytics = Analytics()) {
            analytics->SendWeaponTryAds(row->id);
        }
        FinishBuyWeaponStep();
    });
}

// Needs _sdWeapon, which both callers have checked. The time is read back from the archive, not
// subtracted here, so the panel can't drift from what was stored.
void UIWeaponHandler::AfterSpeedUp() {
    _leftTime = WeaponArchives::GetWeaponLeftTime(_sdWeapon->id);
    if (WeaponStation* station = _weaponStation.get()) {
        station->RefreshTime();
    }
    if (_leftTime <= 0) {
        ShowFinish();
    } else {
        // The diamonds may just have been spent, so the button's colour and the hint are worked
        // out again.
        CheckDiamond();
        UpdateLeftTime();
    }
}

// Does nothing at any other tutorial step, so the speed-up handlers can call it without checking.
void UIWeaponHandler::FinishBuyWeaponStep() {
    if (PlayerArchive::guideStep() != kBuyWeaponStep) {
        return;
    }
    PlayerArchive::FinishGuide(_sdWeapon ? _sdWeapon->id : std::string());
    if (UITaskHandler* task = UITaskHandler::Get()) {
        task->FinishTask();
    }
}

// Purely visual: a missing character, loader or prefab just ends it, and the speed-up itself goes
// on.
void UIWeaponHandler::PlaySpeedUpEffect() {
    Role* self = CameraMng::SelfRole();
    const RoleBottom* bottom = self ? self->rBottom.get() : nullptr;
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    if (!bottom || !loader) {
        return;
    }
    engine::GameObject* effect = loader->InstantiatePrefab(kSpeedUpEffect, bottom->transform()->position(),
                                                           glm::quat(1, 0, 0, 0));
    if (!effect) {
        engine::Log::Error(std::string("UIWeaponItemPanel: no speed-up effect ") + kSpeedUpEffect);
        return;
    }
    engine::Destroy(effect, kSpeedUpEffectTime);
}

void UIWeaponHandler::OnConfirmClick() {
    if (_isShowAnim || !_sdWeapon) {
        return;
    }
    if (GSEventController* analytics = Analytics()) {
        analytics->SendGetWeapon(_sdWeapon->id);
    }
    // Set before the coroutine starts, so a second click can't claim the weapon twice.
    _isShowAnim = true;
    Framework::CoroutineHelper::instance().DoFunc(Const::HOME_COROUNTINE, ShowAnim());
}

engine::Task UIWeaponHandler::ShowAnim() {
    // Row and station are copied because the members may change during the wait below; the claim
    // must finish for the weapon it began with.
    const StaticData::SDWeapon* row = _sdWeapon;
    const engine::Ref<WeaponStation> station = _weaponStation;
    if (WeaponStation* main = station.get(); main && main->weaponPoint()) {
        // The camera goes to the weapon's point plus three times the station's offset, keeping the
        // station's viewing direction.
        SelfCamera::MoveTo(main->weaponPoint()->position() + kClaimCameraDistance * main->offset, kClaimCameraRate,
                           true);
        // The weapon on display flies from the station the panel was opened with to the weapon's
        // own one. Without that station or its point it stays put, and the claim goes on.
        const WeaponStation* own = WeaponStation::FindWeaponStation(row->id);
        engine::GameObject* display = main->weaponGo();
        if (display && own && own->weaponPoint()) {
            engine::Tweens::Move(display->transform(), own->weaponPoint()->position(), kFlyTime);
        }
    }
    if (engine::Animator* animator = _animator.get()) {
        animator->Play("UIWeaponDown");
    }
    co_await engine::WaitForSeconds(kClaimTime);
    // Confirmed before DressWeapon, which asks HasWeapon to decide between wearing the weapon and
    // merely trying it.
    WeaponArchives::ConfirmNewWeapon(row->id);
    DressWeapon(row, false);
    WeaponArchives::UnlockWeapon(row->nextWeapon);
    if (WeaponStation* main = station.get()) {
        main->ShowNewWeaponOnMainStage();
    }
    // Cleared first, since OnCloseClick ignores the call while the flag is set.
    _isShowAnim = false;
    OnCloseClick();
}

void UIWeaponHandler::OnCloseClick() {
    if (!_isShowAnim) {
        MainScreens::Close(Framework::WeaponItemUI);
    }
}

void UIWeaponHandler::OnClose() {
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->StartBannerAds(true, "banner");
    }
    if (UITaskHandler* task = UITaskHandler::Get()) {
        task->Refresh();
    }
    SetSelfInput(true);
    SelfCamera::BackToInit();
    // Dropped together with the time, so a closed panel neither counts on nor recolours a button
    // of the last weapon.
    _shownGroup = nullptr;
    _leftTime = 0;
}

// Two independent parts: spawning the weapon for the character to pick up, and recording the
// choice. The second runs even when there is no character or the template fails.
void UIWeaponHandler::DressWeapon(const StaticData::SDWeapon* sdweapon, bool tryWeapon) {
    if (!sdweapon) {
        return;
    }
    Role* self = CameraMng::SelfRole();
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    if (self && loader) {
        const std::string path = WeaponStation::kWeaponFolder + sdweapon->groundPrefab;
        const glm::vec3 at = self->rCurPosRoot ? self->rCurPosRoot->position() : glm::vec3(0);
        engine::GameObject* object = loader->InstantiatePrefab(path, at, glm::quat(1, 0, 0, 0));
        if (Weapon* weapon = object ? object->GetComponent<Weapon>() : nullptr) {
            // Set before the pick-up, so the weapon already has it when TryPickedUp runs.
            weapon->closeNoHolderEff = true;
            weapon->TryPickedUp(self);
        } else {
            engine::Log::Error("UIWeaponItemPanel: no weapon in the template " + path);
        }
    }
    Main* main = Main::Instance.get();
    // A weapon not owned, or one explicitly tried, is remembered only as the last trial and closes
    // the super-skill screen. An owned one is stored as worn and opens that screen with its id.
    if (!WeaponArchives::HasWeapon(sdweapon->id) || tryWeapon) {
        if (main) {
            main->SetLastTryWeapon(sdweapon->id);
        }
        MainScreens::Close(Framework::SuperSkill);
    } else {
        WeaponArchives::SetWeaponUsed(sdweapon->id);
        MainScreens::Open(Framework::SuperSkill, {sdweapon->id});
    }
}

// The archive and the super-skill screen are updated even when there is no character to drop the
// weapon.
void UIWeaponHandler::TakeOffWeapon(const StaticData::SDWeapon* sdweapon) {
    if (!sdweapon) {
        return;
    }
    Role* self = CameraMng::SelfRole();
    if (RoleWeapon* weapons = self ? self->rWeapon.get() : nullptr) {
        weapons->DropWeapon(false);
    }
    WeaponArchives::SetWeaponUsed("");
    MainScreens::Close(Framework::SuperSkill);
}

// The advertisement's callback asks this before it refreshes the panel.
bool UIWeaponHandler::isShow() const {
    return static_cast<bool>(_ui);
}

} // namespace Zor
