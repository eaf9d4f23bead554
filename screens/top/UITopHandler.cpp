/*
 * Shows the purse, nickname and grade badge, and plays the pop-ups, bursts and fades that other
 * screens ask for. OnCreate looks up the widgets and wires the buttons; OnShow sets the camera and
 * then fills in the counts and the grade from the player's archive and the grade table. Counts are
 * not watched for changes: they stay as written until OnRefresh or OnShow runs again. The pop-ups
 * and bursts are visual only and do not alter the purse.
 */
#include "screens/top/UITopHandler.h"

#include "data/archives/PlayerArchive.h"
#include "data/static/SDGrade.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/screens/helpers/EffectCamera.h"
#include "framework/util/Util.h"
#include "game/Main.h"
#include "game/debug/GM.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/notices/MainScreens.h"
#include "screens/results/UIWinHandler.h"
#include "services/sdk/SDKMgr.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

#include <functional>

namespace Zor {

namespace {

constexpr const char* kPopupState = "UITopGold";
constexpr const char* kFadeInState = "UITopIn";
constexpr const char* kFadeOutState = "UITopOut";
// What one tap of the developer grant gives.
constexpr int kGrantGold = 1000;
constexpr int kGrantCups = 50;
constexpr int kGrantDiamonds = 20;

// A path without a button is passed over silently, so its action can then never be triggered.
void OnClick(engine::GameObject* ui, const char* path, std::function<void()> action) {
    if (auto* button = UIChildLookup::Find<engine::Button>(ui, path)) {
        button->onClick.AddListener(std::move(action));
    }
}

} // namespace

UITopHandler* UITopHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UITopHandler>(Framework::TopUI) : nullptr;
}

void UITopHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    _rectTransform = UIChildLookup::Find<engine::RectTransform>(ui, "");
    _anim = UIChildLookup::Find<engine::Animator>(ui, "");
    _effectRT = UIChildLookup::Find<engine::RectTransform>(ui, "Effect");
    _goldCoin = UIChildLookup::Find<engine::RectTransform>(ui, "Container/Bottom/Gold");
    _goldText = UIChildLookup::Find<engine::Text>(ui, "Container/Bottom/Text");
    _diamond = UIChildLookup::Find<engine::RectTransform>(ui, "Container/Diamond/Gold");
    _diamondText = UIChildLookup::Find<engine::Text>(ui, "Container/Diamond/Text");
    _gradeIcon = UIChildLookup::Find<engine::Image>(ui, "Container/Setting/Icon");
    _name = UIChildLookup::Find<engine::Text>(ui, "Container/Setting/Text");
    _showGold = UIChildLookup::Find(ui, "Gold");
    _showDiamond = UIChildLookup::Find(ui, "Diamond");
    _moreGold = UIChildLookup::Find(ui, "Container/MoreGold");
    // The button's visibility is decided once, here; OnMoreGoldClick tests the switch again
    // because it may have changed since.
    UIWidgets::SetActive(_moreGold, MoreGoldAllowed());

    OnClick(ui, "Container/Setting", [] { MainScreens::Open(Framework::UISetting); });
    // The listeners keep a raw pointer to this handler, so it has to outlive the buttons.
    OnClick(ui, "Container/MoreGold", [this] { OnMoreGoldClick(); });
    OnClick(ui, "Container/Bottom", [this] { OnBottomClick(); });
}

void UITopHandler::OnShow(const Data&) {
    if (Framework::UIMgr* screens = MainScreens::Get()) {
        const Framework::EffectCamera* effect = Framework::EffectCamera::instance.get();
        // Without an effect camera the screen is given a null camera instead of keeping its
        // earlier one.
        screens->SetCamera(Framework::TopUI, effect ? effect->camera.get() : nullptr);
    }
    OnRefresh();
    RefreshGrade();
}

void UITopHandler::OnRefresh() {
    UIWidgets::SetText(_goldText, std::to_string(PlayerArchive::gold()));
    // With 120 diamonds in the purse and 20 still on offer in the win screen, the bar shows 100.
    UIWidgets::SetText(_diamondText, std::to_string(PlayerArchive::diamond() - UIWinHandler::DiamondsNotTaken()));
}

void UITopHandler::OnClose() {
    // The taps have no time limit between them; closing the screen is what starts the count again.
    _clickBottomCnt = 0;
}

void UITopHandler::RefreshGrade() {
    UIWidgets::SetText(_name, PlayerArchive::userName());
    const Main* main = Main::Instance.get();
    // Without Main the index is 0, the first grade row.
    const int index = main ? main->lastGradeIndex : 0;
    const auto& grades = StaticData::SDGrade::dataList;
    // This also catches an empty grade table. The nickname is already written by then, so only the
    // badge is left unchanged.
    if (index < 0 || static_cast<size_t>(index) >= grades.size()) {
        engine::Log::Warning("UITopHandler: no grade row at index " + std::to_string(index) +
                             "; the badge stays as it is");
        return;
    }
    Framework::Util::SetSpriteNativeSize(kGradeAtlas, _gradeIcon.get(), grades[static_cast<size_t>(index)].icon);
}

void UITopHandler::ShowGold(int gold) {
    ShowPopup(_showGold.get(), gold);
}

void UITopHandler::ShowDiamond(int diamond) {
    ShowPopup(_showDiamond.get(), diamond);
}

// The amount is taken as a gain, so 25 becomes "+25". A second call while the pop-up is still
// playing replaces the text and starts the animation over.
void UITopHandler::ShowPopup(engine::GameObject* popup, int amount) {
    if (!popup) {
        return;
    }
    popup->SetActive(true);
    if (auto* text = popup->GetComponentInChildren<engine::Text>(true)) {
        text->SetText(std::string("+").append(std::to_string(amount)));
    }
    if (auto* animator = popup->GetComponentInChildren<engine::Animator>(true)) {
        animator->Play(kPopupState, 0, 0);
    }
}

void UITopHandler::PlayGoldEffect() {
    PlayEffect(kGoldEffect, _goldCoin.get());
}

void UITopHandler::PlayDiamondEffect() {
    PlayEffect(kDiamondEffect, _diamond.get());
}

// All three objects are checked before the prefab is created, so no burst is left in the scene
// without a layer or a place.
void UITopHandler::PlayEffect(const std::string& path, const engine::RectTransform* at) {
    engine::RectTransform* layer = _effectRT.get();
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    if (!layer || !at || !loader) {
        return;
    }
    engine::GameObject* burst = loader->InstantiatePrefab(path);
    if (!burst) {
        engine::Log::Error("UITopHandler: no effect " + path);
        return;
    }
    burst->transform()->SetParent(layer->transform(), false);
    // The icon and the effect layer have different parents, so the place is passed on as a world
    // position. It is set after the parent, because the change of parent would otherwise move the
    // burst away from the icon.
    burst->transform()->SetPosition(at->transform()->position());
    // The delayed destroy is the only clean-up; nothing here keeps a reference to the burst.
    engine::Destroy(burst, kEffectLife);
}

void UITopHandler::FadeOut() {
    PlayFade(kFadeOutState);
}

void UITopHandler::FadeIn() {
    PlayFade(kFadeInState);
}

void UITopHandler::PlayFade(const char* state) {
    if (engine::Animator* animator = _anim.get()) {
        // Starting at time 0 lets a fade begin again even when the same state was played last.
        animator->Play(state, 0, 0);
    }
}

void UITopHandler::OnBottomClick() {
    ++_clickBottomCnt;
    // Nine taps do nothing; the tenth and later ones show the message, since the count is not
    // reset here.
    if (_clickBottomCnt < kDeviceIdTaps) {
        return;
    }
    const SDKMgr* sdk = SDKMgr::instance.get();
    if (Main* main = Main::Instance.get()) {
        // Without the SDK object the message is just "did:".
        main->ShowMsg("did:" + (sdk ? sdk->deviceId : std::string()));
    }
}

// A missing Main or gm counts as the switch being off.
bool UITopHandler::MoreGoldAllowed() {
    const Main* main = Main::Instance.get();
    return main && main->gm && main->gm->showMoreGold;
}

void UITopHandler::OnMoreGoldClick() {
    if (!MoreGoldAllowed()) {
        engine::Log::Warning("UITopHandler: the test grant is off; the tap gives nothing");
        return;
    }
    const auto& grades = StaticData::SDGrade::dataList;
    if (!grades.empty()) {
        // The screen receives a pointer to the first grade row, not a copy, hence the check for an
        // empty list.
        MainScreens::Open(Framework::GetGrade, {&grades.front()});
    }
    PlayerArchive::AddGold(kGrantGold);
    PlayerArchive::AddCups(kGrantCups);
    PlayerArchive::AddDiamonds(kGrantDiamonds);
    // Runs the full show again, so the new counts and the grade appear at once. OnShow ignores its
    // data, so an empty one will do.
    OnShow({});
}

engine::RectTransform* UITopHandler::goldCoin() const {
    return _goldCoin.get();
}

engine::RectTransform* UITopHandler::diamond() const {
    return _diamond.get();
}

engine::RectTransform* UITopHandler::rectTransform() const {
    return _rectTransform.get();
}

engine::RectTransform* UITopHandler::effectRT() const {
    return _effectRT.get();
}

} // namespace Zor
