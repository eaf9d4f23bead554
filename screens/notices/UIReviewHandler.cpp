/*
 * Switches the user's input off in OnShow and back on in OnClose, with the two buttons wired in
 * OnCreate. Confirm asks IPhoneHelper for the review and leaves the dialog up; cancel closes it
 * through MainScreens.
 */
#include "screens/notices/UIReviewHandler.h"

#include "screens/common/UIChildLookup.h"
#include "screens/notices/MainScreens.h"

#include "data/archives/PlayerArchive.h"
#include "fighters/input/RoleInput.h"
#include "fighters/role/Role.h"
#include "framework/screens/EUIType.h"
#include "game/cameras/CameraMng.h"
#include "services/sdk/IPhoneHelper.h"

#include "engine/ui/widgets/Button.h"

namespace Zor {

namespace {

void SetSelfInput(bool on) {
    Role* self = CameraMng::SelfRole();
    // The character is looked up afresh on both calls, so closing the dialog when there is no
    // character or no input does nothing.
    if (RoleInput* input = self ? self->rInput.get() : nullptr) {
        input->SetCanInput(on);
    }
}

} // namespace

void UIReviewHandler::OnCreate(engine::GameObject* ui) {
    if (auto* confirm = UIChildLookup::Find<engine::Button>(ui, "Panel/Confirm")) {
        confirm->onClick.AddListener([this] { OnConfrimClick(); });
    }
    if (auto* cancel = UIChildLookup::Find<engine::Button>(ui, "Panel/Cancel")) {
        cancel->onClick.AddListener([this] { OnCancelClick(); });
    }
}

void UIReviewHandler::OnShow(const Data&) {
    SetSelfInput(false);
    PlayerArchive::ShowReview();
}

void UIReviewHandler::OnClose() {
    SetSelfInput(true);
}

void UIReviewHandler::OnConfrimClick() {
    IPhoneHelper::ShowReview();
}

void UIReviewHandler::OnCancelClick() {
    MainScreens::Close(Framework::Review);
}

} // namespace Zor
