/*
 * Wires the alert's two buttons once in OnCreate, writes its text in OnShow and closes it through
 * MainScreens. Both buttons end in OnCloseClick, which drops the stored action before the screen
 * goes. OnShow does not touch that action, so it has to be set with SetOkCallback, separately from
 * the text.
 */
#include "screens/notices/UICommonAlertHandler.h"

#include "screens/common/UIChildLookup.h"
#include "screens/notices/MainScreens.h"
#include "screens/notices/ScreenData.h"

#include "framework/screens/EUIType.h"

#include "engine/core/Log.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

namespace Zor {

void UICommonAlertHandler::OnCreate(engine::GameObject* ui) {
    _ui = ui;
    _desc = UIChildLookup::Find<engine::Text>(ui, "Desc");
    if (auto* ok = UIChildLookup::Find<engine::Button>(ui, "OkBtn")) {
        ok->onClick.AddListener([this] { OnOkClick(); });
    }
    if (auto* close = UIChildLookup::Find<engine::Button>(ui, "CloseBtn")) {
        close->onClick.AddListener([this] { OnCloseClick(); });
    }
}

void UICommonAlertHandler::OnShow(const Data& data) {
    const std::string* text = ScreenDataItem<std::string>(data, 0);
    if (!text) {
        engine::Log::Warning("UICommonAlert: opened without its text");
    }
    if (engine::Text* desc = _desc.get()) {
        // A missing text clears the label, so a reopened alert does not keep the words of its last
        // showing.
        desc->SetText(text ? *text : std::string());
    }
}

void UICommonAlertHandler::OnOkClick() {
    // The action may open this alert again with a new action: it runs from a copy.
    if (std::function<void()> ok = _okCallback) {
        ok();
    }
    OnCloseClick();
}

void UICommonAlertHandler::OnCloseClick() {
    _okCallback = nullptr;
    MainScreens::Close(Framework::UICommonAlert);
}

} // namespace Zor
