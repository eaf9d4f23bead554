/*
 * Passes a tab's click to the closet as a slot number; the tab does not change its own look, since
 * ChangeDisplay redraws the tabs through SetSelect and SetUnSelect.
 */
#include "screens/closet/DressTypeBtn.h"

#include "screens/closet/UIClosetHandler.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"

namespace Zor {

DressTypeBtn::DressTypeBtn(EDressType type, engine::GameObject* go, UIClosetHandler* handler)
    : dressType(type), _go(go), _handler(handler) {
    if (!go) {
        return;
    }
    _selectGo = UIChildLookup::Find(go, "Selected");
    _unselect = UIChildLookup::Find(go, "UnSelect");
    if (auto* button = UIChildLookup::Find<engine::Button>(go, "")) {
        // Captures this, so the tab must not move or die while its button can be clicked.
        button->onClick.AddListener([this] { OnBtnClick(); });
    }
}

void DressTypeBtn::SetSelect() {
    Show(true);
}

void DressTypeBtn::SetUnSelect() {
    Show(false);
}

void DressTypeBtn::Show(bool selected) {
    // The two looks are switched together so that exactly one is requested at a time.
    UIWidgets::SetActive(_selectGo, selected);
    UIWidgets::SetActive(_unselect, !selected);
}

void DressTypeBtn::OnBtnClick() {
    if (_handler) {
        _handler->ChangeDisplay(static_cast<int>(dressType));
    }
}

} // namespace Zor
