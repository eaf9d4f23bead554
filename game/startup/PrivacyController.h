#pragma once

#include "framework/events/Callback.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
}

namespace Framework {

class OpenHyperlinks;

// The privacy-consent dialog shown at start-up until the user agrees. Its buttons and links call back
// into the controller while it lives; once it is gone they do nothing.
class PrivacyController : public engine::Object {
public:
    // The publisher's user-policy page, a setting; the dialog text carries it as that link's id.
    static std::string UserPolicyUrl();

    // requestPrivacy is the platform hub's privacy request, made once the consent is stored.
    explicit PrivacyController(Callback<> requestPrivacy);

    void Show(engine::GameObject* dialog);

    void OnAgreeClick();
    void OnDisAgreeClick();
    void OnBackClick();
    void LoadPrivacy(const std::string& url) { LoadUrl(url); }
    void LoadSDK(const std::string& url) { LoadUrl(url); }
    void LoadUrl(const std::string& url);
    void OpenLocalUserPolicy();
    void OpneLocalPrivacy();

private:
    // The platform hub's privacy request.
    Callback<> _requestPrivacy;
    // The dialog.
    engine::Ref<engine::GameObject> _privacyGo;
    // The link handler of the dialog's text.
    engine::Ref<OpenHyperlinks> _urlLink;
    // "URLContent": the page panel, hidden at first.
    engine::Ref<engine::GameObject> _urlContent;
    // "UserPolicyObj" and "PrivacyObj": the local policy pages, hidden at first.
    engine::Ref<engine::GameObject> localUserPolicy;
    engine::Ref<engine::GameObject> localPrivacy;
};

} // namespace Framework
