/*
 * Offers a weapon for a trial in exchange for a rewarded video. OnShow fills the panel for the
 * weapon id it is given, and OnOkClick starts the video. Only a successful end reaches
 * OnTrialWatched, which raises the archived count, equips the weapon and starts the progress
 * animation. That count drives the rest: when it reaches a multiple of kTrialsPerWheel, the prize
 * wheel opens before the panel closes.
 */
#include "screens/wheel/UIWeaponTryHandler.h"

#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/notices/MainScreens.h"
#include "screens/notices/ScreenData.h"
#include "screens/weapon/UIWeaponHandler.h"

#include "data/archives/AdsArchive.h"
#include "data/static/SDWeapon.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/tasks/CoroutineHelper.h"
#include "framework/util/StringHelper.h"
#include "framework/util/Util.h"
#include "game/Const.h"
#include "game/Main.h"
#include "services/ads/AdsMgr.h"
#include "services/analytics/GSEventController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace Zor {

namespace {

std::string ProgressText(int trials) {
    return Framework::StringHelper::Format("{0}/{1}", trials, UIWeaponTryHandler::kTrialsPerWheel);
}

} // namespace

// _life is the object handed to FinishedAction along with the video callback, which captures this
// handler.
UIWeaponTryHandler::UIWeaponTryHandler() : _life(std::make_unique<engine::Object>()) {}

UIWeaponTryHandler::~UIWeaponTryHandler() = default;

// Null while the main screens do not exist, so callers have to check the result.
UIWeaponTryHandler* UIWeaponTryHandler::Get() {
    Framework::UIMgr* screens = MainScreens::Get();
    return screens ? screens->GetUIHandler<UIWeaponTryHandler>(Framework::UIWeaponTryAds) : nullptr;
}

void UIWeaponTryHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    _title = UIChildLookup::Find<engine::Text>(ui, "Confirm/Content/Text_01");
    _img = UIChildLookup::Find<engine::Image>(ui, "Confirm/Unlock");
    _okBtn = UIChildLookup::Find<engine::Button>(ui, "Confirm/Ok");
    _tryProgressAniamtor = UIChildLookup::Find<engine::Animator>(ui, "Confirm/Progress");
    _tryProgress = UIChildLookup::Find<engine::Text>(ui, "Confirm/Progress/Progress");
    _tips = UIChildLookup::Find(ui, "Confirm/Progress/Tips");
    if (engine::Button* ok = _okBtn.get()) {
        // The listeners hold a plain this, so the handler must outlive the buttons it binds here.
        ok->onClick.AddListener([this] { OnOkClick(); });
    }
    if (auto* close = UIChildLookup::Find<engine::Button>(ui, "Confirm/Close")) {
        close->onClick.AddListener([this] { OnCloseClick(); });
    }
    // The interstitial is requested when the panel's object is created, not in OnShow, so showing
    // the same object again does not request another.
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->PlayInterstitialAds(kInterstitialPlacement, {}, true);
    }
}

void UIWeaponTryHandler::OnShow(const Data& data) {
    const std::string* id = ScreenDataItem<std::string>(data, 0);
    // A missing item becomes an empty id instead of stopping the show; a failed row lookup is
    // logged, and the title then uses the id in place of the weapon's name.
    _weaponId = id ? *id : std::string();
    const StaticData::SDWeapon* row = StaticData::SDWeapon::GetData(_weaponId);
    if (!row) {
        engine::Log::Error("UINewWeaponTry: no weapon row for \"" + _weaponId + "\"; the offer names the id");
    }
    UIWidgets::SetText(_title, Framework::StringHelper::Format(LanguageHelper::GetText("WeapoonTryFree"),
                                                               row ? LanguageHelper::GetText(row->name) : _weaponId));
    Framework::Util::SetTexture(_img.get(), Framework::StringHelper::Format("{0}{1}.png", kPictureFolder, _weaponId));
    // Only the trials since the last full round are shown. If a round takes two, a count of 5
    // reads "1/2", and the tip appears because the next trial completes the round.
    const int inPair = AdsArchive::weaponTryAdsCnt() % kTrialsPerWheel;
    UIWidgets::SetText(_tryProgress, ProgressText(inPair));
    UIWidgets::SetActive(_tips, inPair == kTrialsPerWheel - 1);
}

void UIWeaponTryHandler::OnOkClick() {
    AdsMgr* ads = AdsMgr::Get();
    if (!ads) {
        engine::Log::Warning("UINewWeaponTry: no advertisements in this run");
        return;
    }
    // The trial is the weapon offered when the player asked, whatever shows when the video ends.
    ads->PlayRewardAds(AdsMgr::FinishedAction(_life.get(), [this, weaponId = _weaponId](bool success) {
        if (success) {
            OnTrialWatched(weaponId);
        }
    }));
}

void UIWeaponTryHandler::OnTrialWatched(const std::string& weaponId) {
    // Switched off before anything else, so a second tap during the progress animation cannot
    // start another video.
    if (engine::Button* ok = _okBtn.get()) {
        ok->SetInteractable(false);
    }
    // The count must go up before ShowProgress runs, since both the text and the choice to open
    // the wheel are taken from the new total.
    AdsArchive::AddWeaponTryAds();
    const Main* main = Main::Instance.get();
    if (GSEventController* analytics = main ? main->gSEventController.get() : nullptr) {
        analytics->SendWeaponTryAdsFromWindow(weaponId);
    }
    const StaticData::SDWeapon* row = StaticData::SDWeapon::GetData(weaponId);
    UIWeaponHandler* weapons = UIWeaponHandler::Get();
    // The video has been watched by now, so a failure to equip is only logged: the trial still
    // counts and the progress still plays.
    if (row && weapons) {
        weapons->DressWeapon(row, true);
    } else {
        engine::Log::Warning("UINewWeaponTry: \"" + weaponId + "\" cannot be handed to the user's character");
    }
    MainScreens::Close(Framework::WeaponItemUI);
    MainScreens::Close(Framework::WeaponDetail);
    ShowProgress();
}

void UIWeaponTryHandler::ShowProgress() {
    // A remainder of 0 here means a round just finished, so the full number is shown, where OnShow
    // would show 0 for the same count. With two trials per round, a count of 6 reads "2/2" and a
    // count of 5 reads "1/2".
    const bool completesPair = AdsArchive::weaponTryAdsCnt() % kTrialsPerWheel == 0;
    UIWidgets::SetText(_tryProgress, ProgressText(completesPair ? kTrialsPerWheel : 1));
    Framework::CoroutineHelper::instance().DoFunc(Const::HOME_COROUNTINE, PlayProgressAnim());
}

engine::Task UIWeaponTryHandler::PlayProgressAnim() {
    // The remainder is taken when the task is created, so a later change of the count cannot alter
    // whether this run opens the wheel.
    return CoProgress(_tryProgressAniamtor, AdsArchive::weaponTryAdsCnt() % kTrialsPerWheel == 0);
}

// Works only from its parameters, which are copied into the coroutine and so stay valid across the
// wait. The animator's plain pointer is used before the wait and not kept beyond it.
engine::Task UIWeaponTryHandler::CoProgress(engine::Ref<engine::Animator> animator, bool completesPair) {
    if (engine::Animator* progress = animator.get()) {
        progress->Play(kProgressState);
    }
    co_await engine::WaitForSeconds(kProgressTime);
    // The wheel opens only after the animation has had its time, and before this panel closes.
    if (completesPair) {
        MainScreens::Open(Framework::UIZhuanPan);
    }
    if (Main* main = Main::Instance.get()) {
        main->ShowMsg(LanguageHelper::GetText("tryWeaponSucceed"));
    }
    MainScreens::Close(Framework::UIWeaponTryAds);
}

// Leaving this way adds no trial, so the progress towards the wheel stays where it was.
void UIWeaponTryHandler::OnCloseClick() {
    MainScreens::Close(Framework::UIWeaponTryAds);
}

} // namespace Zor
