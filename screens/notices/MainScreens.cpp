/*
 * Reaches the screen manager through the main object afresh on each call, so no pointer to it is
 * kept that could outlive the main object.
 */
#include "screens/notices/MainScreens.h"

#include "framework/screens/UIMgr.h"
#include "game/Main.h"

namespace Zor {

Framework::UIMgr* MainScreens::Get() {
    const Main* main = Main::Instance.get();
    return main ? main->uiMgr.get() : nullptr;
}

void MainScreens::Open(int32_t id, const Framework::IUIHandler::Data& data) {
    if (Framework::UIMgr* screens = Get()) {
        screens->OpenUISync(id, data);
    }
}

void MainScreens::Close(int32_t id) {
    if (Framework::UIMgr* screens = Get()) {
        screens->CloseUI(id);
    }
}

} // namespace Zor
