#pragma once

#include "services/realname/UserInfo.h"

#include "framework/events/Callback.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Zor {

class AntiAddictionUIMgr;

// The real-name verification of start-up: the player's real name and identity-card number go to
// the verification service, which answers whether it accepts them and then the verified age. An
// adult passes and is remembered on the device; a minor stays at a notice whose only button quits.
// Lives on its own persistent scene object "AntiAddictionSDK"; its requests run on that object.
//
// What the player enters is personal data: it is kept only in the protected store, and neither it,
// the user id, the service's age reply nor the game secret is ever written to the log.
class AntiAddictionSDK : public engine::Behaviour {
public:
    // The outcome of each request.
    enum class StateCode {
        Neterror = 0,
        Success = 1,
        Paramerror = 2,
        Jsonerror = 3,
        IsChild = 4,
        ServerWorksError = 5
    };

    // What a request calls back with: the reply text; no argument when the network failed; the error
    // text and the status code as decimal text when the reply was empty.
    struct HttpResponces {
        std::function<void(const std::string& text)> OnSuessces;
        std::function<void()> OnNetworkDisconnect;
        std::function<void(const std::string& error, const std::string& status)> OnFailed;
    };
    using StateCallback = std::function<void(StateCode)>;

    static constexpr const char* kObjectName = "AntiAddictionSDK";
    static constexpr std::string_view kAuthPath = "/brisel/notoken/realname/auth";
    static constexpr std::string_view kStatusPath = "/brisel/notoken/realname/auth/status";
    static constexpr const char* kContentType = "application/json;charset=utf-8";
    // The service's codes of a verification reply.
    static constexpr int kAcceptedCode = 0;
    static constexpr int kBusyCode = 112008;
    static constexpr int kAdultAge = 18;
    // The device's stored answers.
    static constexpr const char* kAdultKey = "isaAdult";
    static constexpr const char* kNameKey = "idName";
    static constexpr const char* kCardKey = "idcard";

    // The client, made on first use on a new persistent scene object.
    static AntiAddictionSDK* Instance();
    // The verification service's address is set; without it the game runs without the step.
    static bool ServiceSet();

    // The whole step; callBack runs once, when the player may play.
    void RealNameAuth(const std::string& userid, Framework::Callback<> callBack);
    // Fills the client information from the settings and loads the cached inputs; runs once.
    void Init();
    // The verification request; an accepted pair goes on to the status request, whose outcome it is.
    void Realname(const std::string& idname, const std::string& idcard, const std::string& user_id,
                  StateCallback callBack);
    // The status request: the verified age decides between Success and IsChild.
    void SendRealnameInfo(const std::string& user_id, StateCallback callBack);
    // Posts param as compact JSON to url and calls back through httpResponces.
    engine::Task HttpPost(std::string url, nlohmann::ordered_json param, HttpResponces httpResponces);
    // Write and read the cached inputs in the protected store.
    void SaveCash();
    void GetCash();

    void OnDestroy() override;

    // The last age the service returned.
    int age = 16;
    // The client information is filled.
    bool isInit = false;
    // The last pair the service accepted.
    std::string idName;
    std::string idcard;
    // 1 once the device is verified as an adult's.
    int isaAdult = 0;
    // Seconds of real time during which submissions are refused after a busy reply.
    int ReConnetime = 3;
    // Submissions are allowed (false during that wait).
    bool reCbl = true;
    // The user id of this launch.
    std::string userid;
    // What the screen's dialog shows next.
    std::string errorMsg;
    // Sent with every request: "game_id" and "game_secret", in that order.
    std::map<std::string, std::string> clientInfo;
    // The last status reply.
    UserInfo userInfo;

private:
    void OnRealnameReply(const std::string& text, const std::string& idname, const std::string& idcard,
                         const std::string& user_id, const StateCallback& callBack);
    void OnInfoReply(const std::string& text, const StateCallback& callBack);
    void OnFirstCheck(StateCode code);
    void OnSubmit(const std::string& name, const std::string& card, const std::string& user_id);
    void OnSubmitResult(StateCode code);
    void OpenInput();
    // A pass or a minor ends the step the same way after either request: true then.
    bool Settle(StateCode code);
    // Runs a step of the screen while it is there.
    static void OnScreen(void (AntiAddictionUIMgr::*step)());
    // The screen's dialog shows errorMsg.
    void ShowError();
    void StartBusyWait();
    engine::Task BusyWait(int generation);
    // Runs the step's callback the first time only.
    void Pass();
    // A copy of clientInfo in its order, for a request body.
    nlohmann::ordered_json ClientBody() const;
    // The request routine on this object with the three outcomes mapped to results.
    void Post(std::string_view path, nlohmann::ordered_json body,
              std::function<void(const std::string&)> onText, const StateCallback& callBack);

    static engine::Ref<AntiAddictionSDK> instance_;
    Framework::Callback<> callBack_;
    // A submission is on its way: another press of the confirm button waits for its outcome.
    bool submitting_ = false;
    // Counts busy waits, so only the latest one allows submissions again.
    int busyWaits_ = 0;
};

} // namespace Zor
