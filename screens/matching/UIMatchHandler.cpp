/*
 * Builds the challenge list when the view is created and switches the surroundings of the screen
 * when it shows and closes. Creation copies one hidden row template per static match row and gives
 * each copy a starting state; from then on the row objects handle their own clicks. Showing closes
 * three other screens, fades the top bar out and blocks the user's character; closing undoes the
 * last two.
 */
#include "screens/matching/UIMatchHandler.h"

#include "screens/common/UIChildLookup.h"
#include "screens/matching/UIMatchSingle.h"
#include "screens/top/UITopHandler.h"

#include "data/archives/WeaponArchives.h"
#include "data/static/SDMatch.h"
#include "fighters/input/RoleInput.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/screens/helpers/EffectCamera.h"
#include "game/Main.h"
#include "services/ads/AdsMgr.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Instantiate.h"
#include "engine/ui/widgets/Button.h"

namespace Zor {

UIMatchHandler::UIMatchHandler() = default;
UIMatchHandler::~UIMatchHandler() = default;

void UIMatchHandler::OnCreate(engine::GameObject* go) {
    // The view is made anew on every open, so every open asks; the minimum gap keeps them apart.
    if (AdsMgr* ads = AdsMgr::Get()) {
        ads->PlayInterstitialAds(kInterstitialPlacement, {}, true);
    }
    if (auto* close = UIChildLookup::Find<engine::Button>(go, "Bg/Close")) {
        close->onClick.AddListener([this] { OnCloseClick(); });
    }
    engine::GameObject* content = UIChildLookup::Find(go, "Bg/WeaponSV/Viewport/Content");
    _content = content ? content->transform() : nullptr;
    engine::GameObject* rowTemplate = content ? UIChildLookup::Find(content, "SingleMatch") : nullptr;
    // Cleared before the early return, so rows of an earlier view are gone even when this view has
    // no template.
    _uiMatchSingle.clear();
    if (!rowTemplate) {
        return;
    }
    // The template only serves as the source of copies; each copy is switched on again below.
    rowTemplate->SetActive(false);
    // Every row up to the first one not yet won shows its stored state; the ones after it are locked.
    bool locked = false;
    for (const StaticData::SDMatch& row : StaticData::SDMatch::dataList) {
        const auto stored = static_cast<EMatchState>(WeaponArchives::GetWeaponMatchState(row.id));
        engine::GameObject* copy = engine::Instantiate(rowTemplate, content->transform());
        copy->SetActive(true);
        // Each row's buttons hold its address, so the rows live behind unique_ptr and stay put
        // while the vector grows.
        _uiMatchSingle.push_back(
            std::make_unique<UIMatchSingle>(copy, row, locked ? EMatchState::NotReady : stored));
        // Set after the row is made, so the first unfinished match stays enterable. Stored Done,
        // WaitFinish, WaitFinish shows as Done, WaitFinish, NotReady.
        locked = locked || stored == EMatchState::WaitFinish;
    }
}

void UIMatchHandler::OnShow(const Data&) {
    Main* main = Main::Instance.get();
    if (Framework::UIMgr* ui = main ? main->uiMgr.get() : nullptr) {
        ui->CloseUI(Framework::WeaponDetail);
        ui->CloseUI(Framework::BattleCard);
        ui->CloseUI(Framework::WeaponItemUI);
        if (Framework::EffectCamera* effect = Framework::EffectCamera::instance.get()) {
            // Without an effect camera the screen keeps the camera it has.
            ui->SetCamera(Framework::UIMatch, effect->camera.get());
        }
    }
    SetSelfInput(false);
    if (UITopHandler* top = UITopHandler::Get()) {
        top->FadeOut();
    }
}

void UIMatchHandler::OnClose() {
    if (UITopHandler* top = UITopHandler::Get()) {
        top->FadeIn();
    }
    // Pairs with the block in OnShow; without it the character would stay deaf to input after the
    // screen closes.
    SetSelfInput(true);
}

void UIMatchHandler::OnCloseClick() {
    if (Main* main = Main::Instance.get(); main && main->uiMgr) {
        main->uiMgr->CloseUI(Framework::UIMatch);
    }
}

// The current role is looked up on every call, and nothing happens while there is no role or it
// has no input.
void UIMatchHandler::SetSelfInput(bool canInput) {
    const Main* main = Main::Instance.get();
    Role* self = main && main->selfBattlePlayer ? main->selfBattlePlayer->curRole.get() : nullptr;
    if (RoleInput* input = self ? self->rInput.get() : nullptr) {
        input->canInput = canInput;
    }
}

} // namespace Zor
