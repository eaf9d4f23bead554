/*
 * Connects a consent dialog's buttons and text links to the controller's handlers. Show comes
 * first, because it fills the references the handlers use; a part the dialog lacks is skipped.
 * Agreeing stores the consent, makes the platform request and removes the dialog, while
 * disagreeing quits the application. Both kinds of link end in LoadUrl, which activates one of two
 * local pages.
 */
#include "game/startup/PrivacyController.h"

#include "framework/net/OpenHyperlinks.h"

#include "data/archives/PlayerArchive.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/widgets/Button.h"

#include <string_view>

namespace Framework {

namespace {

engine::GameObject* Find(engine::GameObject* root, std::string_view path) {
    engine::Transform* child = root->transform()->Find(path);
    if (!child) {
        engine::Log::Error("PrivacyController: the dialog has no " + std::string(path));
    }
    return child ? child->gameObject() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

} // namespace

PrivacyController::PrivacyController(Callback<> requestPrivacy)
    : _requestPrivacy(std::move(requestPrivacy)) {}

std::string PrivacyController::UserPolicyUrl() {
    return engine::Settings::GetString(engine::Settings::UserPolicyUrl);
}

void PrivacyController::Show(engine::GameObject* dialog) {
    _privacyGo = dialog;
    const std::pair<std::string_view, void (PrivacyController::*)()> buttons[] = {
        {"Bg/Agree", &PrivacyController::OnAgreeClick},
        {"Bg/DisAgree", &PrivacyController::OnDisAgreeClick},
        {"URLContent/Back", &PrivacyController::OnBackClick},
    };
    for (const auto& [path, handler] : buttons) {
        engine::GameObject* object = Find(dialog, path);
        if (auto* button = object ? object->GetComponent<engine::Button>() : nullptr) {
            // The handler is captured by value because the button table is gone once Show returns,
            // long before a click.
            button->onClick.AddListener(Callback<>(this, [this, handler] { (this->*handler)(); }));
        }
    }
    _urlContent = Find(dialog, "URLContent");
    localUserPolicy = Find(dialog, "UserPolicyObj");
    localPrivacy = Find(dialog, "PrivacyObj");
    _urlLink = dialog->GetComponentInChildren<OpenHyperlinks>();
    if (_urlLink) {
        _urlLink->OnSDKClick = Bind<&PrivacyController::LoadSDK>(this);
        _urlLink->OnPrivacyClick = Bind<&PrivacyController::LoadPrivacy>(this);
    }
    SetActive(_urlContent, false);
    SetActive(localUserPolicy, false);
    SetActive(localPrivacy, false);
}

// The consent is stored before the request runs, so the request already finds it in place. The
// dialog goes last, and may already be gone.
void PrivacyController::OnAgreeClick() {
    Zor::PlayerArchive::AgreePrivacy();
    _requestPrivacy();
    if (_privacyGo) {
        engine::Destroy(_privacyGo.get());
    }
}

void PrivacyController::OnDisAgreeClick() {
    engine::Application::Quit();
}

void PrivacyController::OnBackClick() {
    SetActive(_urlContent, false);
}

// Both pages are hidden first, so switching links never leaves two active. The match is exact: a
// link id differing from the setting by even a trailing slash opens the privacy page, as does
// every other address.
void PrivacyController::LoadUrl(const std::string& url) {
    SetActive(localUserPolicy, false);
    SetActive(localPrivacy, false);
    if (url == UserPolicyUrl()) {
        OpenLocalUserPolicy();
    } else {
        OpneLocalPrivacy();
    }
}

void PrivacyController::OpenLocalUserPolicy() {
    SetActive(localUserPolicy, true);
}

void PrivacyController::OpneLocalPrivacy() {
    SetActive(localPrivacy, true);
}

} // namespace Framework
