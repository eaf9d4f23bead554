/*
 * Gives the result screens a shared start and end: ShowPrize stops the character's input and
 * credits the prize, while hiding or closing hands the input back.
 */
#include "screens/results/UIResultHandler.h"

#include "framework/screens/UIMgr.h"
#include "game/Main.h"
#include "screens/results/SelfInput.h"

#include "engine/scene/GameObject.h"

namespace Zor {

void UIResultHandler::OnCreate(engine::GameObject* go) {
    _view = go;
}

void UIResultHandler::OnHide() {
    // Hiding and closing both restore input, so a subclass overriding either must call the base.
    SelfInput::Set(true);
}

void UIResultHandler::OnClose() {
    SelfInput::Set(true);
}

void UIResultHandler::ShowPrize(int gold, int diamonds) {
    SelfInput::Set(false);
    _reward.Credit(_view.get(), gold, diamonds);
}

void UIResultHandler::CloseScreen() const {
    const Main* main = Main::Instance.get();
    if (main && main->uiMgr) {
        main->uiMgr->CloseUI(_uiType);
    }
}

} // namespace Zor
