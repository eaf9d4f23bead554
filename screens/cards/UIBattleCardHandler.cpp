/*
 * Runs the battle card list: it builds one row object per table entry, scrolls to the first
 * unclaimed free award and brings the top bar in and out around currency awards. Rows call back
 * into AddDiamond, AddGold, GetCloset and GetCup when an award is claimed. Currency restarts a
 * timed hide of the top bar, while statues only set flags that CoClose reads once the out
 * animation is over. Both timed routines run on the shared home host and carry a reference to
 * _life, which they test after waiting before they touch the handler.
 */
#include "screens/cards/UIBattleCardHandler.h"

#include "screens/common/UIChildLookup.h"
#include "screens/home/UIHomeItemHandler.h"
#include "screens/notices/MainScreens.h"
#include "screens/results/SelfInput.h"
#include "screens/top/UITopHandler.h"

#include "data/archives/BattleCardArchive.h"
#include "data/archives/PlayerArchive.h"
#include "data/static/SDBattleCard.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/screens/helpers/EffectCamera.h"
#include "framework/tasks/CoroutineHelper.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/home/ClosetIsland.h"
#include "game/home/CupIsland.h"
#include "game/home/HomeMgr.h"
#include "services/ads/AdsMgr.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Instantiate.h"
#include "engine/task/Wait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <string>

namespace Zor {

namespace {

void FadeTop(bool in) {
    if (UITopHandler* top = UITopHandler::Get()) {
        in ? top->FadeIn() : top->FadeOut();
    }
}

void ShowTopBar() {
    MainScreens::Open(Framework::TopUI);
    FadeTop(true);
}

} // namespace

UIBattleCardHandler::UIBattleCardHandler() : _life(std::make_unique<engine::Object>()) {}

UIBattleCardHandler::~UIBattleCardHandler() = default;

UIBattleCardHandler* UIBattleCardHandler::Get() {
    const Main* main = Main::Instance.get();
    return main && main->uiMgr ? main->uiMgr->GetUIHandler<UIBattleCardHandler>(Framework::BattleCard) : nullptr;
}

void UIBattleCardHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    // Drops the rows of an earlier screen object before new ones are made for this one.
    _uiBattleCardItemList.clear();
    _anim = UIChildLookup::Find<engine::Animator>(ui, "");
    _scrollRect = UIChildLookup::Find<engine::ScrollRect>(ui, "Content/ScrollView");
    engine::GameObject* parent = UIChildLookup::Find(ui, "Content/ScrollView/Viewport/Content");
    _itemParent = parent ? parent->transform() : nullptr;
    _item = parent ? UIChildLookup::Find(parent, "Item") : nullptr;
    if (auto* close = UIChildLookup::Find<engine::Button>(ui, "Bottom/Button")) {
        close->onClick.AddListener([this] { OnCloseClick(); });
    }
    engine::GameObject* rowTemplate = _item.get();
    // Without a template the list stays empty, though the close button already works.
    if (!rowTemplate) {
        return;
    }
    rowTemplate->SetActive(false);
    for (const StaticData::SDBattleCard& row : StaticData::SDBattleCard::dataList) {
        engine::GameObject* copy = engine::Instantiate(rowTemplate, _itemParent.get());
        copy->SetActive(true);
        // Each row is held by pointer because its click handlers capture its address, which must
        // not move as the vector grows.
        auto item = std::make_unique<UIBattleCardItem>();
        item->Init(copy, row);
        _uiBattleCardItemList.push_back(std::move(item));
    }
}

void UIBattleCardHandler::OnShow(const Data&) {
    SelfInput::Set(false);
    if (engine::Animator* anim = _anim.get()) {
        anim->Play(kInState);
    }
    // The flags cover one showing, so closing reveals only the islands won since this opening.
    _getCloset = false;
    _getCup = false;
    FadeTop(false);
    if (Framework::UIMgr* screens = MainScreens::Get()) {
        if (Framework::EffectCamera* effect = Framework::EffectCamera::instance.get()) {
            screens->SetCamera(Framework::BattleCard, effect->camera.get());
        }
    }

    const float ratio = ScrollRatio();
    engine::Log::Info("scroll ration is " + std::to_string(ratio));
    if (engine::ScrollRect* scroll = _scrollRect.get()) {
        // Ends a scroll still running from an earlier showing, which would compete with the new
        // one.
        engine::Tweens::Kill(scroll);
        // The vertical position runs opposite to the ratio: with 20 cards and the first unclaimed
        // one at index 5, the ratio is 0.25 and the target 0.75.
        engine::Tweens::NormalizedPos(scroll, glm::vec2(scroll->horizontalNormalizedPosition(), 1 - ratio),
                                      kScrollTime);
    }

    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->HideBannerAds();
        ads->PlayInterstitialAds(kInterstitialPlacement, {}, true);
    }
}

// Looks at free awards only, so an unclaimed extra award does not hold the list back. An empty
// table skips the loop and gives 1, with no division by zero.
float UIBattleCardHandler::ScrollRatio() {
    const auto& rows = StaticData::SDBattleCard::dataList;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!BattleCardArchive::CheckAwardAccquired(rows[i].id, true)) {
            return static_cast<float>(i) / static_cast<float>(rows.size());
        }
    }
    return 1;
}

void UIBattleCardHandler::OnClose() {
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->StartBannerAds(true, kBannerPlacement);
    }
}

void UIBattleCardHandler::OnCloseClick() {
    // Input comes back on the click itself, before the out animation has finished.
    SelfInput::Set(true);
    if (engine::Animator* anim = _anim.get()) {
        anim->Play(kOutState);
    }
    // Cancels a pending fade-out so that it cannot work against the top bar CoClose brings back.
    StopHideTop();
    Framework::CoroutineHelper::instance().DoFunc(
        Const::HOME_COROUNTINE, CoClose(engine::Ref<engine::Object>(_life.get())));
}

// Uses nothing of the handler before the wait. Afterwards life must be tested first, since the
// flags below are members and the handler may have been destroyed during the half second.
engine::Task UIBattleCardHandler::CoClose(engine::Ref<engine::Object> life) {
    if (UIHomeItemHandler* hud = UIHomeItemHandler::Get()) {
        hud->RefreshGift();
    }
    co_await engine::WaitForSeconds(kCloseTime);
    if (!life) {
        co_return;
    }
    ShowTopBar();
    if (ClosetIsland* island = ClosetIsland::instance.get(); island && _getCloset) {
        island->Show();
    }
    if (CupIsland* island = CupIsland::instance.get(); island && _getCup) {
        island->Show();
    }
    if (Framework::UIMgr* screens = MainScreens::Get()) {
        screens->HideUI(Framework::BattleCard);
    }
}

// Stopping the old timer first makes the last award count: with awards at 0 and 1 seconds, the bar
// fades at 2.5 seconds, not at 1.5.
void UIBattleCardHandler::AddDiamond(int cnt) {
    StopHideTop();
    ShowTopBar();
    if (HomeMgr* home = HomeMgr::instance.get()) {
        home->PlayDiamondEffect(cnt);
        home->ShowDiamond(cnt);
    } else {
        // Away from home nothing flies, but the award is still the player's.
        PlayerArchive::AddDiamonds(cnt);
    }
    StartHideTop();
}

void UIBattleCardHandler::AddGold(int cnt) {
    StopHideTop();
    ShowTopBar();
    if (HomeMgr* home = HomeMgr::instance.get()) {
        home->PlayGoldEffect(cnt, nullptr);
        home->ShowGold(cnt);
    } else {
        PlayerArchive::AddGold(cnt);
    }
    StartHideTop();
}

// Call StopHideTop before this: the new handle overwrites the old one, and a routine still waiting
// could then no longer be cancelled.
void UIBattleCardHandler::StartHideTop() {
    _hideTopCoroutine = Framework::CoroutineHelper::instance().DoFunc(
        Const::HOME_COROUNTINE, CoHideTop(engine::Ref<engine::Object>(_life.get())));
}

// Does no harm when nothing is pending, and leaves the handle empty either way.
void UIBattleCardHandler::StopHideTop() {
    if (_hideTopCoroutine) {
        Framework::CoroutineHelper::instance().StopCoroutine(Const::HOME_COROUNTINE, _hideTopCoroutine);
    }
    _hideTopCoroutine = {};
}

engine::Task UIBattleCardHandler::CoHideTop(engine::Ref<engine::Object> life) {
    co_await engine::WaitForSeconds(kTopBarTime);
    if (!life) {
        co_return;
    }
    // Fades the bar only while the list is still on screen; elsewhere the bar is meant to stay.
    if (engine::GameObject* ui = _ui.get(); ui && ui->activeInHierarchy()) {
        FadeTop(false);
    }
    // The routine is ending, so its handle is dropped and a later StopHideTop has nothing to stop.
    _hideTopCoroutine = {};
}

// Only notes the win; CoClose shows the island, because the list is still up at this point.
void UIBattleCardHandler::GetCloset() {
    _getCloset = true;
}

void UIBattleCardHandler::GetCup() {
    _getCup = true;
}

} // namespace Zor
