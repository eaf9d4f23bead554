/*
 * Turns the SDK's named messages into flags. DorvikMgr::PostInit polls the success flags and the
 * login failure, while OnUpdate consumes the authentication failure.
 */
#include "services/sdk/DorvikLogin.h"

#include "services/sdk/DorvikWrapper.h"
#include "services/sdk/UILoginFailureTips.h"

#include "engine/core/Log.h"

namespace Zor {

DorvikLogin* DorvikLogin::Create() {
    return DorvikWrapper::Create<DorvikLogin>();
}

void DorvikLogin::Awake() {
    // The names must equal those the SDK sends; the message text is passed along but the handlers
    // ignore it.
    RegisterMessage("OnAuthSuccess", [this](const std::string& text) { OnAuthSuccess(text); });
    RegisterMessage("OnAuthFailure", [this](const std::string& text) { OnAuthFailure(text); });
    RegisterMessage("OnLoginSuccess", [this](const std::string& text) { OnLoginSuccess(text); });
    RegisterMessage("OnLoginFailure", [this](const std::string& text) { OnLoginFailure(text); });
}

void DorvikLogin::OnAuthSuccess(const std::string&) {
    engine::Log::Info("[Login] auth success");
    isAuthSuccess = true;
}

void DorvikLogin::OnAuthFailure(const std::string&) {
    engine::Log::Info("[Login] auth failure and exit");
    isAuthFailure = true;
}

void DorvikLogin::OnLoginSuccess(const std::string&) {
    engine::Log::Info("[Login] login success");
    isLoginSuccess = true;
}

void DorvikLogin::OnLoginFailure(const std::string&) {
    engine::Log::Info("[Login] login failure and exit");
    isLoginFailure = true;
    // A failure after a success withdraws it, since PostInit tests the success flag first.
    isLoginSuccess = false;
}

void DorvikLogin::OnUpdate() {
    if (isAuthFailure) {
        // Lowered before the notice is shown, so one failure message gives one notice.
        isAuthFailure = false;
        UILoginFailureTips::Show();
    }
}

} // namespace Zor
