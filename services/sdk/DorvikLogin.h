#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace Zor {

// The publisher SDK's answers about authentication and login, received as messages by the persistent
// scene object "DorvikLogin". A handler only sets its flag; the start-up routine and the hub's frame
// step act on the flags.
class DorvikLogin : public engine::Behaviour {
public:
    // The name the SDK addresses its messages to.
    static constexpr const char* kObjectName = "DorvikLogin";

    // Makes the persistent scene object "DorvikLogin" with the component and returns the component.
    static DorvikLogin* Create();

    void Awake() override;

    void OnAuthSuccess(const std::string& text);
    void OnAuthFailure(const std::string& text);
    void OnLoginSuccess(const std::string& text);
    void OnLoginFailure(const std::string& text);

    // The hub's frame step: a failed authentication shows the login-failure notice once.
    void OnUpdate();

    // The SDK authenticated the player; start-up may go on to the login.
    bool isAuthSuccess = false;
    // The SDK refused the authentication; the next frame step shows the notice.
    bool isAuthFailure = false;
    // The login passed (through the switch state or the channel).
    bool isLoginSuccess = false;
    // The channel login failed.
    bool isLoginFailure = false;
};

} // namespace Zor
