/*
 * Runs the home screen's widgets: the timed diamond collection, the double-reward timers, the gift
 * marker, the weapon offer and the furniture pop-up. OnCreate binds the widgets and loads the
 * collect timer, OnShow resets what was last drawn, OnUpdate redraws the timers, and OnLateUpdate
 * places the widgets that follow points of the world. Outside code reaches the handler through Get
 * and switches parts on or off with the Show, Hide and Refresh methods. The gift has two stages:
 * RefreshGift decides whether there is one to show, then PlaceGift decides each frame whether the
 * player is near enough to see it.
 */
#include "screens/home/UIHomeItemHandler.h"

#include "data/archives/AdsArchive.h"
#include "data/archives/BattleCardArchive.h"
#include "data/archives/EAwardType.h"
#include "data/archives/HomeArchives.h"
#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "data/static/SDBattleCard.h"
#include "data/static/SDConstant.h"
#include "data/static/SDDress.h"
#include "data/static/SDHome.h"
#include "fighters/role/Role.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/screens/helpers/EffectCamera.h"
#include "framework/time/TimeMgr.h"
#include "framework/util/Util.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "game/home/CupHelper.h"
#include "game/home/HomeMgr.h"
#include "game/home/HomeTrigger.h"
#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/home/EUINewWaponType.h"
#include "screens/home/UIHomeItem.h"
#include "screens/notices/MainScreens.h"
#include "screens/top/UITaskHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <optional>
#include <glm/geometric.hpp>

namespace Zor {

namespace {

// Clicks of a button of the template, when the template has it.
template <class F> void OnClick(engine::GameObject* ui, std::string_view path, F&& action) {
    // A missing button is reported by the lookup and leaves the action unbound; the rest of the
    // screen is still set up.
    if (auto* button = UIChildLookup::Find<engine::Button>(ui, path)) {
        button->onClick.AddListener(std::forward<F>(action));
    }
}

engine::GameObject* ObjectOf(const engine::Ref<engine::Button>& button) {
    const engine::Button* found = button.get();
    return found ? found->gameObject() : nullptr;
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::GameObject* object = ObjectOf(button)) {
        object->SetActive(shown);
    }
}

// The age-rating notice covers the home screen; the hint bubble beside the fighter, at the same depth,
// waits until the notice is closed rather than lie over it.
void ShowAgeTips(const engine::Ref<engine::GameObject>& tips, bool shown) {
    UIWidgets::SetActive(tips, shown);
    if (UITaskHandler* task = UITaskHandler::Get()) {
        shown ? task->Hide() : task->Refresh();
    }
}

// Done comes first: 2 of 5 gives "2/5".
std::string CounterText(int done, int needed) {
    return std::to_string(done) + "/" + std::to_string(needed);
}

} // namespace

// The constructor and destructor are defined here, where UIHomeItem is a complete type, because
// destroying the owned pop-up needs its full definition.
UIHomeItemHandler::UIHomeItemHandler() = default;

UIHomeItemHandler::~UIHomeItemHandler() = default;

// Null while Main or its screen manager does not exist, so callers test the result before use.
UIHomeItemHandler* UIHomeItemHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UIHomeItemHandler>(Framework::HomeItemUI) : nullptr;
}

void UIHomeItemHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    // A pop-up made for an earlier screen object went with it, closed or swept away by a scene load.
    _item.reset();
    _canvas = UIChildLookup::Find<engine::Canvas>(ui, "");
    _rectTran = UIChildLookup::Find<engine::RectTransform>(ui, "");
    _cupGift = UIChildLookup::Find<engine::RectTransform>(ui, "Gift");
    _giftImg = UIChildLookup::Find<engine::Image>(ui, "Gift/Gift _IMAGE/Icon");
    BindCollect(ui);
    BindOffers(ui);
    BindButtons(ui);
}

void UIHomeItemHandler::BindCollect(engine::GameObject* ui) {
    _collectDiamond = UIChildLookup::Find(ui, "CollectDiamond");
    _collectTimeText = UIChildLookup::Find<engine::Text>(ui, "CollectDiamond/Time");
    _collectCntText = UIChildLookup::Find<engine::Text>(ui, "CollectDiamond/Cnt");
    _collectFillImg = UIChildLookup::Find<engine::Image>(ui, "CollectDiamond/Fill");
    OnClick(ui, "CollectDiamond", [this] { OnCollectClick(); });
    // Starts from the stored time of the last collection, so time spent away from this screen
    // counts towards the wait.
    _collectDt = static_cast<float>(Framework::TimeMgr::GetDtSecond(
        PlayerArchive::lastCollectTime(), Framework::TimeMgr::GetCurrentTimeUTC(true)));
    const std::optional<float> interval = StaticData::SDConstant::GetFloat("CollectDiamondTime", 0);
    if (!interval) {
        engine::Log::Warning("UIHomeItemHandler: no constant CollectDiamondTime; collecting every " +
                             std::to_string(static_cast<int>(kDefaultCollectInterval)) + " s");
    }
    _collectInterval = interval.value_or(kDefaultCollectInterval);
    // The ring and the countdown are drawn at the first frame, whatever the last screen showed.
    _lastColldectDT = -1;
    // While this is false OnUpdate skips the collect timer altogether; ShowCollectDiamond can turn
    // it on later without the screen being made again.
    _canCollect = HomeArchives::CheckCanCollectDiamond();
    UIWidgets::SetActive(_collectDiamond, _canCollect);
    if (_canCollect) {
        RefreshCollectDimaondCnt();
    }
}

void UIHomeItemHandler::BindOffers(engine::GameObject* ui) {
    _doubleCup = UIChildLookup::Find<engine::Button>(ui, "DoubleCup");
    _doubleDiamond = UIChildLookup::Find<engine::Button>(ui, "DoubleDiamond");
    _doubleCupTimeText = UIChildLookup::Find<engine::Text>(ui, "DoubleCup/Time");
    _doubleDiamondTimeText = UIChildLookup::Find<engine::Text>(ui, "DoubleDiamond/Time");
    _doubleCupBar = UIChildLookup::Find(ui, "DoubleCup/Bar");
    _doubleDiamondBar = UIChildLookup::Find(ui, "DoubleDiamond/Bar");
    _doubleCupEffect = UIChildLookup::Find(ui, "DoubleCup/Effect");
    _doubleDimaondEffect = UIChildLookup::Find(ui, "DoubleDiamond/Effect");
    _confirm = UIChildLookup::Find(ui, "Confirm");
    _diamondGo = UIChildLookup::Find(ui, "Confirm/Ok/Diamond");
    _noAdsBtn = UIChildLookup::Find<engine::Button>(ui, "NoAds");
    _noAdsText = UIChildLookup::Find<engine::Text>(ui, "NoAds/Text");
    OnClick(ui, "Confirm/Close", [this] { UIWidgets::SetActive(_confirm, false); });
    // The offers start hidden and blank. The timer texts, bars and effects get their real state
    // from the first OnUpdate after OnShow.
    UIWidgets::SetText(_doubleCupTimeText, "");
    UIWidgets::SetText(_doubleDiamondTimeText, "");
    SetShown(_doubleCup, false);
    SetShown(_doubleDiamond, false);
    UIWidgets::SetActive(_confirm, false);
    UIWidgets::SetActive(_diamondGo, false);
    // A missing constant counts as 0, so the counter would then read, for example, "3/0".
    _noAdsNeedCnt = StaticData::SDConstant::GetInt("InterstitialAdCnt", 1).value_or(0);
}

void UIHomeItemHandler::BindButtons(engine::GameObject* ui) {
    _newWeaponBtn = UIChildLookup::Find<engine::Button>(ui, "FlashLight");
    _matchBtn = UIChildLookup::Find<engine::Button>(ui, "Match");
    // Both click actions hold their own copy of this reference, so the notice needs no member and
    // stays reachable after this method returns.
    engine::Ref<engine::GameObject> ageTips = UIChildLookup::Find(ui, "AgeTips");
    OnClick(ui, "Gift", [] { MainScreens::Open(Framework::BattleCard); });
    OnClick(ui, "FlashLight", [this] { OnNewWeaponClick(); });
    OnClick(ui, "Match", [] { MainScreens::Open(Framework::UIMatch); });
    OnClick(ui, "AgeTipsBtn", [ageTips] { ShowAgeTips(ageTips, true); });
    OnClick(ui, "AgeTips/CloseBtn", [ageTips] { ShowAgeTips(ageTips, false); });
    SetShown(_newWeaponBtn, CheckShowNewWeapon());
    SetShown(_matchBtn, !BattleCardArchive::sceneList().empty());
    UIWidgets::SetActive(ageTips, false);
}

void UIHomeItemHandler::OnShow(const Data&) {
    // No remaining time of zero or more truncates to -1, so the first OnUpdate draws both timers
    // even when they stand at 0.
    _lastDoubleDiamondTime = -1;
    _lastDoubleCupsTime = -1;
    if (Framework::UIMgr* screens = MainScreens::Get()) {
        screens->SetCamera(Framework::HomeItemUI, Framework::EffectCamera::CameraOrNull());
    }
    // The marker stays off until RefreshGift or ShowGift is called, so a gift from an earlier
    // showing does not reappear by itself.
    HideGift();
    SetShown(_noAdsBtn, false);
    RefreshNoAdsText();
}

void UIHomeItemHandler::OnClose() {
    // The pop-up's object went with the screen's.
    _item.reset();
}

void UIHomeItemHandler::OnUpdate(float dt) {
    // Both double-reward timers are drawn before the early return below, as they run whether or
    // not diamonds can be collected.
    RedrawDoubleTimer(AdsArchive::doubleDiamondTime(), _lastDoubleDiamondTime, _doubleDiamondTimeText,
                      _doubleDiamondBar, _doubleDimaondEffect);
    RedrawDoubleTimer(AdsArchive::doubleCupsTime(), _lastDoubleCupsTime, _doubleCupTimeText, _doubleCupBar,
                      _doubleCupEffect);
    if (!_canCollect) {
        return;
    }
    _collectDt += dt;
    const int whole = static_cast<int>(_collectDt);
    // Redraws once per whole second: going from 12.3 to 12.9 changes nothing, and reaching 13.0
    // redraws. The ring therefore moves in steps of a second too.
    if (whole != _lastColldectDT) {
        RedrawCollectTime();
        _lastColldectDT = whole;
    }
}

// Shared by both offers. lastShown is the caller's own member, passed by reference, so each offer
// remembers its last drawn second separately. Only the drawing happens here; the time itself comes
// from the ads archive.
void UIHomeItemHandler::RedrawDoubleTimer(float seconds, int& lastShown, const engine::Ref<engine::Text>& text,
                                          const engine::Ref<engine::GameObject>& bar,
                                          const engine::Ref<engine::GameObject>& effect) {
    const int whole = static_cast<int>(seconds);
    if (whole == lastShown) {
        return;
    }
    lastShown = whole;
    // Fractions are dropped before this test, so 0.9 s left already counts as ended: the text is
    // emptied, the bar returns and the effect goes off. With 61.5 s left, 61 is formatted and the
    // effect stays on.
    const bool running = whole > 0;
    UIWidgets::SetText(text, running ? Framework::TimeMgr::FormatTimeInMin(whole) : std::string());
    UIWidgets::SetActive(bar, !running);
    UIWidgets::SetActive(effect, running);
}

void UIHomeItemHandler::RedrawCollectTime() {
    const int left = static_cast<int>(_collectInterval - _collectDt);
    UIWidgets::SetText(_collectTimeText,
                       left <= 0 ? LanguageHelper::GetText("CanCollect") : Framework::TimeMgr::FormatTimeInMin(left));
    if (engine::Image* ring = _collectFillImg.get()) {
        // An interval of zero or less counts as complete, which also avoids dividing by zero.
        const float ratio = _collectInterval > 0 ? _collectDt / _collectInterval : 1;
        // The ring starts at a fifth and fills over the remaining four fifths: 150 s of a 300 s
        // interval gives 0.5 * 0.8 + 0.2 = 0.6. The clamp keeps it full when the player waits
        // longer than the interval.
        ring->fillAmount = std::clamp(ratio * 0.8f + 0.2f, 0.0f, 1.0f);
    }
}

// Pays out the current count and restarts the wait. Clicks before the interval has passed, or
// while the player's own fighter is outside, do nothing.
void UIHomeItemHandler::OnCollectClick() {
    const Role* self = CameraMng::SelfRole();
    HomeMgr* home = HomeMgr::instance.get();
    // Without the home manager nothing would credit the diamonds, so the wait is not spent either.
    if (_collectDt <= _collectInterval || (self && self->IsOutside) || !home) {
        return;
    }
    if (PlayerArchive::IsGuideStepCollectDiamond()) {
        // A local copy, so the name passed on can't change while the guide step is being finished.
        const std::string step = PlayerArchive::guideStep();
        PlayerArchive::FinishGuide(step);
        if (UITaskHandler* tasks = UITaskHandler::Get()) {
            tasks->FinishTask();
        }
    }
    home->CollectDiamond(_collectCnt);
    // The wait restarts in two places: the archive's time serves the next creation of the screen,
    // and _collectDt serves this one. Resetting only one would make them disagree when the screen
    // is next made.
    PlayerArchive::SaveCollectTime();
    _collectDt = 0;
}

void UIHomeItemHandler::ShowCollectDiamond() {
    _canCollect = true;
    UIWidgets::SetActive(_collectDiamond, true);
    RefreshCollectDimaondCnt();
}

// Counts afresh from the archive on each call, so it can be repeated safely after any purchase.
// The base is 1, and each placed item adds its row's amount: items worth 2 and 3 give 6. An item
// without a row adds nothing and is logged.
void UIHomeItemHandler::RefreshCollectDimaondCnt() {
    _collectCnt = 1;
    for (const auto& [place, id] : HomeArchives::homeItemDic()) {
        if (const StaticData::SDHome* row = StaticData::SDHome::GetData(id)) {
            _collectCnt += row->collectDiamond;
        } else {
            engine::Log::Warning("UIHomeItemHandler: placed furniture " + id + " has no home-table row");
        }
    }
    UIWidgets::SetText(_collectCntText, std::to_string(_collectCnt));
}

// Needs calling again when the cups or the acquired awards change, since nothing here watches
// them.
void UIHomeItemHandler::RefreshGift() {
    const StaticData::SDBattleCard* card = StaticData::SDBattleCard::FindGift(
        PlayerArchive::cups(),
        [](const StaticData::SDBattleCard& row) { return BattleCardArchive::CheckAwardAccquired(row.id, true); });
    if (card) {
        ShowGift(card->id);
    } else {
        HideGift();
    }
}

void UIHomeItemHandler::ShowGift(const std::string& id) {
    const StaticData::SDBattleCard* card = StaticData::SDBattleCard::GetData(id);
    engine::Image* icon = _giftImg.get();
    if (card && icon) {
        // For a costume the award list holds the costume's id, and the icon comes from the costume
        // table; other awards carry their icon in the card's own row.
        if (static_cast<EAwardType>(card->awardType) == EAwardType::Skin) {
            const StaticData::SDDress* dress = StaticData::SDDress::GetData(card->awardList);
            if (dress) {
                Framework::Util::SetSpriteNativeSize(Const::ICON_ClOSET_PATH, icon, dress->icon);
            } else {
                engine::Log::Warning("UIHomeItemHandler: battle card " + id + " awards the unknown costume " +
                                     card->awardList);
            }
        } else {
            Framework::Util::SetSpriteNativeSize(Const::ICON_BATTLECARD_PATH, icon, card->awardIcon);
        }
    }
    // Set even when the card or its icon was not found: the marker then shows with the sprite it
    // had before.
    _showGift = true;
    if (engine::RectTransform* gift = _cupGift.get()) {
        gift->gameObject()->SetActive(true);
    }
}

void UIHomeItemHandler::HideGift() {
    // Clearing the flag matters as much as hiding the object, because PlaceGift would otherwise
    // switch it on again in the next frame.
    _showGift = false;
    if (engine::RectTransform* gift = _cupGift.get()) {
        gift->gameObject()->SetActive(false);
    }
}

// Offers the flashlight from kNewWeaponBattles battles on: to players without it, and to owners up
// to and including level kNewWeaponMaxLvl. The level is the one without talents, so talent bonuses
// don't end the offer early.
bool UIHomeItemHandler::CheckShowNewWeapon() {
    if (PlayerArchive::battleCnt() < kNewWeaponBattles) {
        return false;
    }
    if (!WeaponArchives::HasWeapon(Const::FLASH_LIGHT)) {
        return true;
    }
    const int lvl = WeaponArchives::GetWeaponLvlWithoutTalent(Const::FLASH_LIGHT);
    if (lvl > kNewWeaponMaxLvl) {
        return false;
    }
    engine::Log::Info("weapon lvl " + std::to_string(lvl));
    return true;
}

void UIHomeItemHandler::OnNewWeaponClick() {
    // Ownership is read at the click, not when the button was bound, so a player who got the
    // weapon meanwhile is offered the upgrade.
    const EUINewWaponType offer =
        WeaponArchives::HasWeapon(Const::FLASH_LIGHT) ? EUINewWaponType::Upgrade : EUINewWaponType::Unlock;
    MainScreens::Open(Framework::UINewWaponAds, {offer});
}

void UIHomeItemHandler::Refresh() {
    RefreshNoAdsText();
    // SetShown copes with a missing button by itself; this test spares the archive checks when
    // there is nothing to show.
    if (_newWeaponBtn) {
        SetShown(_newWeaponBtn, CheckShowNewWeapon());
    }
}

void UIHomeItemHandler::RefreshNoAdsText() {
    UIWidgets::SetText(_noAdsText, CounterText(AdsArchive::rewardAdsCnt(), _noAdsNeedCnt));
}

void UIHomeItemHandler::HideNewWeaponBtn() {
    SetShown(_newWeaponBtn, false);
}

void UIHomeItemHandler::HideNewWeaponAds() {
    HideNewWeaponBtn();
}

// The pop-up is made at the first call and reused for later spots until the screen is closed or
// created again. Without a canvas nothing is made, and the next call tries again.
void UIHomeItemHandler::ShowBtn(HomeTrigger* trigger) {
    if (!_item) {
        engine::Canvas* canvas = _canvas.get();
        if (!canvas) {
            return;
        }
        // Parented to the screen's own object, so it is destroyed together with the screen; that
        // is why OnCreate and OnClose drop _item.
        _item = std::make_unique<UIHomeItem>(canvas->gameObject()->transform());
    }
    _item->Show(trigger);
}

void UIHomeItemHandler::HideBtn() {
    if (_item) {
        _item->Hide();
    }
}

// Through the camera the player sees the island with, the user's own: the scene's fixed camera, drawn
// over by it, would put the pop-up and the gift marker where nothing of theirs stands.
glm::vec2 UIHomeItemHandler::ToScreen(const glm::vec3& world) const {
    return Framework::Util::WorldToUIPos(world, CameraMng::SelfCamera(), _rectTran.get(),
                                         Framework::EffectCamera::CameraOrNull());
}

// Both widgets follow points of the world, so their places are worked out again each frame. With
// no fighter of the player's own, the pop-up keeps its last place.
void UIHomeItemHandler::OnLateUpdate(float) {
    const Role* self = CameraMng::SelfRole();
    if (_item && _item->show() && self) {
        if (engine::RectTransform* popup = _item->rt()) {
            popup->SetAnchoredPosition(ToScreen(self->headUIPos()));
        }
    }
    if (_showGift) {
        PlaceGift();
    }
}

void UIHomeItemHandler::PlaceGift() {
    engine::RectTransform* gift = _cupGift.get();
    const CupHelper* podium = CupHelper::instance.get();
    const Role* self = CameraMng::SelfRole();
    const engine::Transform* root = self ? self->rCurPosRoot.get() : nullptr;
    if (!gift) {
        return;
    }
    // Stays false when the podium or the fighter's root is missing, so the marker is hidden rather
    // than left at an old place.
    bool close = false;
    if (podium && root) {
        const glm::vec3 offset = podium->transform()->position() - root->position();
        // Compares squared lengths to save a square root, so the limit must be a squared distance
        // as well: an offset of (3, 0, 4) gives 25, not 5.
        close = glm::dot(offset, offset) < kGiftDistanceSq;
    }
    gift->gameObject()->SetActive(close);
    // close can be true only when the podium was found, so it needs no second null test here.
    if (close) {
        gift->SetAnchoredPosition(ToScreen(podium->cupGiftPost));
    }
}

} // namespace Zor
