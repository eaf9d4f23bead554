/*
 * Chooses the hint the bubble shows and keeps the bubble beside the character's head. Showing the
 * screen, finishing a step and ending the closet hint lead to Refresh, which takes the first hint
 * that applies: closet, tutorial step, weapon purchase, then battle or coin round, or hides the
 * panel. Text goes to the bubble, while a marker is switched on under the scene's guide object and
 * remembered in _lastGuide, so it must be hidden before another one is shown. OnLateUpdate only
 * places the bubble.
 */
#include "screens/top/UITaskHandler.h"

#include "data/archives/HomeArchives.h"
#include "data/archives/PlayerArchive.h"
#include "data/archives/WeaponArchives.h"
#include "data/static/SDGuide.h"
#include "fighters/role/Role.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/screens/helpers/EffectCamera.h"
#include "framework/tasks/CoroutineHelper.h"
#include "framework/util/Util.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "game/config/GameConfigDatabase.h"
#include "screens/LanguageHelper.h"
#include "screens/common/BubbleFit.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/notices/MainScreens.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Text.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Zor {

namespace {

constexpr const char* kHomeHost = "Home_Coroutine";
constexpr const char* kStarterWeapon = "Spear";
constexpr const char* kCollectDiamondStep = "collectDiamond";
constexpr const char* kUpgradeWeaponStep = "upgradeWeapon";
constexpr const char* kCoinRoundStep = "pushCion";
constexpr const char* kBuyWeaponStep = "buyWeapon";
constexpr const char* kClosetStep = "firstDress";
// The bubble's place beside the head, in world units: up and to the right.
const glm::vec3 kBesideHead(2, 1, 0);

// The coin-round hint needs the cups the coin round asks; without the game's settings it never shows.
bool CoinRoundReady() {
    const Main* main = Main::Instance.get();
    return main && main->gameCfgDB && PlayerArchive::toBonusCoinCups() >= main->gameCfgDB->toBattleCoinCupsInterval;
}

} // namespace

UITaskHandler::UITaskHandler() : _life(std::make_unique<engine::Object>()) {}

UITaskHandler::~UITaskHandler() = default;

UITaskHandler* UITaskHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UITaskHandler>(Framework::TaskUI) : nullptr;
}

void UITaskHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    _parent = UIChildLookup::Find<engine::RectTransform>(ui, "");
    _bg = UIChildLookup::Find<engine::RectTransform>(ui, "Bg");
    _desc = UIChildLookup::Find<engine::Text>(ui, "Bg/Text");
}

void UITaskHandler::OnShow(const Data&) {
    // Looked up before Refresh, because ShowMarker searches under this object; without it the
    // hints have text but no marker.
    guideGo = engine::GameObject::Find(kGuideObject);
    if (Framework::UIMgr* screens = MainScreens::Get()) {
        screens->SetCamera(Framework::TaskUI, Framework::EffectCamera::CameraOrNull());
    }
    Refresh();
}

void UITaskHandler::OnClose() {
    Hide();
}

void UITaskHandler::Refresh() {
    // While the closet hint is up, a refresh from elsewhere only draws it again and cannot replace
    // it.
    if (_showClosetGuide) {
        ShowClosetGuide();
        return;
    }
    HideLastGuide();
    engine::GameObject* ui = _ui.get();
    if (!ui) {
        return;
    }
    // Hide switches off this same object, so an earlier refresh may have left it inactive.
    ui->SetActive(true);
    if (!PlayerArchive::CheckGuideFinish() && CheckCanShowGuide()) {
        ShowGuide(PlayerArchive::guideStep());
        return;
    }
    // The comparison is strict: 31 diamonds bring the purchase hint, exactly 30 go on to the
    // checks below.
    if (!WeaponArchives::HasWeapon(kStarterWeapon) && PlayerArchive::diamond() > kBattleHintDiamonds) {
        ShowGuide(kBuyWeaponStep);
        return;
    }
    // 34 cups still get the battle hint; 35 hide the panel.
    if (PlayerArchive::cups() > kHideAboveCups) {
        Hide();
        return;
    }
    ShowMarker(kBattleMarker);
    SetDesc(LanguageHelper::GetText(kBattleHintKey));
    if (!CoinRoundReady()) {
        return;
    }
    // The battle marker goes off first, since _lastGuide remembers a single marker and the battle
    // one would otherwise stay on. If the coin-round row is missing, the battle text set above
    // remains.
    HideLastGuide();
    ShowGuide(kCoinRoundStep);
}

// Two steps depend on the player's state; other steps can be shown at once. On false, Refresh
// falls through to the general hints and the tutorial step stays as it is.
bool UITaskHandler::CheckCanShowGuide() const {
    const std::string& step = PlayerArchive::guideStep();
    if (step == kCollectDiamondStep) {
        return HomeArchives::CheckCanCollectDiamond();
    }
    if (step == kUpgradeWeaponStep) {
        return WeaponArchives::HasWeapon(kStarterWeapon);
    }
    return true;
}

void UITaskHandler::ShowGuide(const std::string& step) {
    const StaticData::SDGuide* row = StaticData::SDGuide::GetData(step);
    if (!row) {
        engine::Log::Warning("UITaskHandler: no tutorial row '" + step + "'; the bubble shows nothing new");
        return;
    }
    SetDesc(LanguageHelper::GetText(row->desc));
    // The callers hid the previous marker already, so a row that names none leaves none showing.
    if (!row->guideGo.empty()) {
        ShowMarker(row->guideGo);
    }
}

void UITaskHandler::ShowMarker(const std::string& name) {
    engine::GameObject* guide = guideGo.get();
    engine::Transform* marker = guide ? guide->transform()->Find(name) : nullptr;
    if (!marker) {
        return;
    }
    _lastGuide = marker->gameObject();
    marker->gameObject()->SetActive(true);
}

void UITaskHandler::HideLastGuide() {
    UIWidgets::SetActive(_lastGuide, false);
}

void UITaskHandler::SetDesc(const std::string& text) {
    UIWidgets::SetText(_desc, text);
}

void UITaskHandler::FinishTask() {
    HideLastGuide();
    // The marker goes at once, but the next hint waits for kRefreshDelay. The coroutine gets a
    // reference to _life as well as the raw handler pointer.
    Framework::CoroutineHelper::instance().DoFunc(kHomeHost, DelayRefresh(_life.get(), this));
}

// Static with both values as parameters, so nothing of the handler is read before life has been
// tested after the wait.
engine::Task UITaskHandler::DelayRefresh(engine::Ref<engine::Object> life, UITaskHandler* self) {
    co_await engine::WaitForSeconds(kRefreshDelay);
    if (life) {
        self->Refresh();
    }
}

void UITaskHandler::ShowClosetGuide() {
    // Set before the screen object is checked, so a request made without one is still honoured by
    // the next Refresh.
    _showClosetGuide = true;
    HideLastGuide();
    engine::GameObject* ui = _ui.get();
    if (!ui) {
        return;
    }
    ui->SetActive(true);
    ShowGuide(kClosetStep);
}

void UITaskHandler::HideClosetGuide() {
    // Cleared before Refresh, which would otherwise go straight back to the closet hint.
    _showClosetGuide = false;
    Refresh();
}

void UITaskHandler::Hide() {
    UIWidgets::SetActive(_ui, false);
}

void UITaskHandler::OnLateUpdate(float) {
    engine::GameObject* ui = _ui.get();
    engine::RectTransform* bubble = _bg.get();
    const Role* self = CameraMng::SelfRole();
    if (!ui || !ui->activeInHierarchy() || !bubble || !self) {
        return;
    }
    // Seen through the user's own camera, the one the player sees the island with.
    const glm::vec2 point = Framework::Util::WorldToUIPos(self->headUIPos() + kBesideHead, CameraMng::SelfCamera(),
                                                          _parent.get(), Framework::EffectCamera::CameraOrNull());
    // The point and the fit both use _parent, so they are in the same space as the bubble's
    // anchored position.
    bubble->SetAnchoredPosition(BubbleFit::KeepInside(point, *bubble, _parent.get()));
}

} // namespace Zor
