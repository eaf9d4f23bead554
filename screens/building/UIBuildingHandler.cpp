/*
 * Sells one home plot's building for gold. OnShow takes the plot from the screen data, fills in
 * the description and hands the price to the shared purchase frame, which keeps it in _needGold.
 * OnConfirmClick relies on that stored plot and price, so it needs an OnShow before it; it tests
 * both again, builds, charges, records the building and closes. For a living room or bedroom, a
 * delayed routine may then lead on to the tutorial's diamond hint.
 */
#include "screens/building/UIBuildingHandler.h"

#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/home/UIHomeItemHandler.h"
#include "screens/notices/MainScreens.h"
#include "screens/notices/ScreenData.h"

#include "data/archives/HomeArchives.h"
#include "data/archives/PlayerArchive.h"
#include "data/docs/DocMgr.h"
#include "data/static/SDBuilding.h"
#include "framework/screens/EUIType.h"
#include "framework/screens/UIMgr.h"
#include "framework/tasks/CoroutineHelper.h"
#include "framework/util/StringHelper.h"
#include "game/Const.h"
#include "game/home/BuildingTrigger.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/task/Wait.h"
#include "engine/ui/widgets/Text.h"

namespace Zor {

UIBuildingHandler::UIBuildingHandler() : UIPurchaseHandler(Framework::BuildingUI) {}

UIBuildingHandler* UIBuildingHandler::Get() {
    Framework::UIMgr* screens = MainScreens::Get();
    return screens ? screens->GetUIHandler<UIBuildingHandler>(Framework::BuildingUI) : nullptr;
}

void UIBuildingHandler::OnCreate(engine::GameObject* ui) {
    UIPurchaseHandler::OnCreate(ui);
    _descText = UIChildLookup::Find<engine::Text>(ui, kDescText);
}

void UIBuildingHandler::OnShow(const Data& data) {
    BeginShow();
    BuildingTrigger* const* plot = ScreenDataItem<BuildingTrigger*>(data, 0);
    _buildTrigger = plot ? *plot : nullptr;
    const StaticData::SDBuilding* row = _buildTrigger ? _buildTrigger->Row() : nullptr;
    if (!row) {
        engine::Log::Warning("UIBuildingPanel: opened without a plot of a known building; nothing is sold");
        // Clears the text of an earlier opening, which would otherwise stay beside the price of 0.
        UIWidgets::SetText(_descText, "");
        ShowPrice(0, false);
        return;
    }
    UIWidgets::SetText(_descText, Framework::StringHelper::Format(LanguageHelper::GetText(kDescKey),
                                                                  LanguageHelper::GetText(row->name)));
    // Gold equal to the price is enough: 500 gold buys a building priced 500, 499 greys the
    // button.
    ShowPrice(row->price, PlayerArchive::gold() >= row->price);
}

void UIBuildingHandler::OnConfirmClick() {
    BuildingTrigger* plot = _buildTrigger.get();
    // A plot whose building stands sells nothing more.
    if (!plot || plot->hasBuilding() || !plot->Row() || PlayerArchive::gold() < _needGold) {
        return;
    }
    // Built before it is charged: a building the content lacks costs nothing.
    engine::GameObject* building = plot->CreateBuilding();
    if (!building) {
        return;
    }
    // Lives to the end of the function, so its scope spans both the gold charge and the building
    // record.
    DocMgr::SaveGroup purchase;
    PlayerArchive::CostGold(_needGold);
    PlayBuilt(*plot, *building);
    HomeArchives::AddBuilding(plot->buildingName());
    OnCloseClick();
}

void UIBuildingHandler::PlayBuilt(BuildingTrigger& plot, engine::GameObject& building) {
    const bool room = plot.buildingType == EBuildingType::LivingRoom || plot.buildingType == EBuildingType::Bedroom;
    // Any type other than the two rooms plays the court animation.
    const char* state = plot.buildingType == EBuildingType::LivingRoom ? kLivingRoomState
                        : plot.buildingType == EBuildingType::Bedroom  ? kBedroomState
                                                                       : kCourtState;
    if (auto* animator = building.GetComponent<engine::Animator>()) {
        animator->Play(state);
    }
    // DisplayGuide is static and holds no handler, so it can go on waiting after OnConfirmClick
    // has closed this screen.
    if (room && PlayerArchive::IsGuideStepCollectDiamond()) {
        Framework::CoroutineHelper::instance().DoFunc(Const::HOME_COROUNTINE, DisplayGuide());
    }
}

// Looks the home screen up only after the wait; the task bubble opens even if there is none.
engine::Task UIBuildingHandler::DisplayGuide() {
    co_await engine::WaitForSeconds(kGuideDelay);
    if (UIHomeItemHandler* home = UIHomeItemHandler::Get()) {
        home->ShowCollectDiamond();
    }
    MainScreens::Open(Framework::TaskUI);
}

} // namespace Zor
