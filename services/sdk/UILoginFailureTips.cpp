/*
 * Awake puts the notice in Instance and hides it; Show later finds it there and activates it, and
 * its button quits the application. Show therefore depends on Awake having run, and before that it
 * only logs an error.
 */
#include "services/sdk/UILoginFailureTips.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"

namespace Zor {

engine::Ref<UILoginFailureTips> UILoginFailureTips::Instance;

void UILoginFailureTips::Show() {
    UILoginFailureTips* tips = Instance.get();
    if (!tips) {
        engine::Log::Error("UILoginFailureTips: no login-failure notice in this scene to show");
        return;
    }
    tips->gameObject()->SetActive(true);
}

void UILoginFailureTips::Awake() {
    Instance = this;
    if (auto* button = gameObject()->GetComponentInChildren<engine::Button>(true)) {
        button->onClick.AddListener([this] { OnQuitClick(); });
    } else {
        engine::Log::Error("UILoginFailureTips: " + gameObject()->name + " has no button to quit with");
    }
    // Hiding comes last, once the instance and the click listener are set, so Show has nothing to
    // do but activate the object.
    gameObject()->SetActive(false);
}

void UILoginFailureTips::OnQuitClick() {
    engine::Log::Error("quit");
    engine::Application::Quit();
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::UILoginFailureTips)
