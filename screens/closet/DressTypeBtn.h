#pragma once

#include "fighters/dress/EDressType.h"

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Zor {

class UIClosetHandler;

// One slot tab of the closet: its selected and unselected looks, and a click that shows its slot.
class DressTypeBtn {
public:
    DressTypeBtn(EDressType type, engine::GameObject* go, UIClosetHandler* handler);

    void SetSelect();
    void SetUnSelect();
    void OnBtnClick();

    // The slot this tab shows.
    EDressType dressType;

private:
    void Show(bool selected);

    // The tab object, its "Selected" and its "UnSelect" looks.
    engine::Ref<engine::GameObject> _go;
    engine::Ref<engine::GameObject> _selectGo;
    engine::Ref<engine::GameObject> _unselect;
    // The screen; it owns this tab.
    UIClosetHandler* _handler;
};

} // namespace Zor
