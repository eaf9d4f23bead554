/*
 * Runs the verification as a chain of two posts whose outcome comes back as one StateCode.
 * RealNameAuth first sends the cached pair; unless that settles the step, OnFirstCheck opens the
 * input screen, whose submissions take the same path through Realname and end in OnSubmitResult.
 * An accepted pair is saved and followed by the status request, whose age decides between adult
 * and minor. HttpPost and the reply handlers leave their message in errorMsg before they call
 * back, since ShowError reads it from there.
 */
#include "services/realname/AntiAddictionSDK.h"

#include "services/realname/AntiAddictionUIMgr.h"
#include "services/realname/RealNameCBData.h"
#include "services/realname/RealNameInfoCBData.h"
#include "services/sdk/ServiceLinks.h"
#include "services/sdk/ServiceUrl.h"

#include "framework/startup/GameLinks.h"
#include "framework/time/NTPMgr.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/ProtectedStore.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpOperation.h"
#include "engine/net/HttpRequest.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/task/Wait.h"

#include <algorithm>

namespace Zor {

namespace {

// The language-table keys of the dialog's messages.
constexpr const char* kBusyText = "RealName_Busy";
constexpr const char* kIdErrorText = "RealName_IdError";
constexpr const char* kNetErrorText = "RealName_NetError";
constexpr const char* kNoReplyText = "RealName_NoReply";

// The key's text in the language in force.
std::string Text(std::string_view id) {
    return Framework::AskLink<std::string>(ServiceLinks::Get().text, std::string(id), id);
}

constexpr size_t kSecretLength = 32;

// Exactly 32 characters, digits or a to f; a single upper-case "A" fails. Init only warns on a
// failure and still sends the value as it is set.
bool IsSecret(const std::string& secret) {
    return secret.size() == kSecretLength && std::all_of(secret.begin(), secret.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace

engine::Ref<AntiAddictionSDK> AntiAddictionSDK::instance_;

AntiAddictionSDK* AntiAddictionSDK::Instance() {
    // The reference is tested at each call, so a client that has been destroyed is replaced by a
    // new one. The object is made persistent because the requests run as its coroutines and must
    // outlast a scene change.
    if (AntiAddictionSDK* client = instance_.get()) {
        return client;
    }
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(object);
    instance_ = object->AddComponent<AntiAddictionSDK>();
    return instance_.get();
}

bool AntiAddictionSDK::ServiceSet() {
    return !engine::Settings::GetString(engine::Settings::RealNameServiceRoot).empty();
}

void AntiAddictionSDK::OnDestroy() {
    // Only the registered client clears the reference, so the end of a second component of this
    // type leaves it alone.
    if (instance_.get() == this) {
        instance_ = nullptr;
    }
}

void AntiAddictionSDK::RealNameAuth(const std::string& userid, Framework::Callback<> callBack) {
    // The stored flag is read before anything else: on a verified device the callback runs within
    // this call, and neither the screen nor a request is started.
    isaAdult = engine::Preferences::GetInt(kAdultKey, 0);
    if (isaAdult == 1) {
        engine::Log::Info("[RealName] this device is verified as an adult's: the player passes");
        callBack();
        return;
    }
    // Init has to come before the request, since it loads the client information and the cached
    // pair sent below. The screen is set up before it too, because the outcome is shown there.
    Init();
    this->userid = userid;
    callBack_ = std::move(callBack);
    AntiAddictionUIMgr::GetInstance()->Init();
    // One exchange with the time server before the first request; it blocks up to its time-out and
    // its outcome does not matter here. The clock lives on the main object from then on.
    Framework::NTPMgr* clock = Framework::NTPMgr::instance;
    engine::GameObject* host =
        clock ? nullptr : Framework::AskLink<engine::GameObject*>(ServiceLinks::Get().mainObject, nullptr);
    if (host) {
        clock = host->AddComponent<Framework::NTPMgr>();
    }
    // With neither a clock nor a main object to put one on, the exchange is skipped and the
    // request goes out all the same.
    if (clock) {
        clock->DoSyncSession({});
    }
    Realname(idName, idcard, userid, [this](StateCode code) { OnFirstCheck(code); });
}

void AntiAddictionSDK::Init() {
    if (isInit) {
        return;
    }
    isInit = true;
    const std::string gameId = engine::Settings::GetString(engine::Settings::RealNameGameId);
    const std::string secret = engine::Settings::GetString(engine::Settings::RealNameGameSecret);
    if (gameId.empty()) {
        engine::Log::Warning("[RealName] no game id is set for the verification service");
    }
    if (!IsSecret(secret)) {
        engine::Log::Warning("[RealName] the game secret set for the verification service is not 32 "
                             "lower-case hexadecimal digits");
    }
    clientInfo["game_id"] = gameId;
    clientInfo["game_secret"] = secret;
    GetCash();
}

void AntiAddictionSDK::OnFirstCheck(StateCode code) {
    if (Settle(code)) {
        return;
    }
    // Only a busy service is reported at this point. After the other failures the input opens
    // without a dialog, as the player has not entered anything yet in this run of the step.
    if (code == StateCode::ServerWorksError) {
        StartBusyWait();
        ShowError();
    }
    OpenInput();
}

bool AntiAddictionSDK::Settle(StateCode code) {
    if (code == StateCode::Success) {
        // The game's callback runs before the screen is told of the pass. A minor gets no callback
        // at all, so the game stays held.
        Pass();
        OnScreen(&AntiAddictionUIMgr::OnRealNameSueecess);
        return true;
    }
    if (code == StateCode::IsChild) {
        OnScreen(&AntiAddictionUIMgr::IsOnChild);
        return true;
    }
    return false;
}

void AntiAddictionSDK::OnScreen(void (AntiAddictionUIMgr::*step)()) {
    if (AntiAddictionUIMgr* screen = AntiAddictionUIMgr::intance.get()) {
        (screen->*step)();
    }
}

void AntiAddictionSDK::ShowError() {
    if (AntiAddictionUIMgr* screen = AntiAddictionUIMgr::intance.get()) {
        screen->OnRealNameParamFail(errorMsg);
    }
}

void AntiAddictionSDK::OpenInput() {
    AntiAddictionUIMgr* screen = AntiAddictionUIMgr::intance.get();
    if (!screen) {
        return;
    }
    screen->StartReName();
    // The screen may outlive this client (both go only with the run), so it reaches it by reference.
    screen->SendUserInfo = [self = engine::Ref<AntiAddictionSDK>(this)](
                               const std::string& name, const std::string& card, const std::string& user_id) {
        if (AntiAddictionSDK* client = self.get()) {
            client->OnSubmit(name, card, user_id);
        }
    };
}

void AntiAddictionSDK::OnSubmit(const std::string& name, const std::string& card,
                                const std::string& user_id) {
    // A press during a running request is dropped without a word, while one during the busy wait
    // gets the current errorMsg again. Neither sends anything.
    if (submitting_) {
        return;
    }
    if (!reCbl) {
        ShowError();
        return;
    }
    // Set before the request starts, so that the outcome, which clears it, cannot come first. Each
    // path through Realname ends in its callback, so a failure also frees the button.
    submitting_ = true;
    Realname(name, card, user_id, [this](StateCode code) {
        submitting_ = false;
        OnSubmitResult(code);
    });
}

void AntiAddictionSDK::OnSubmitResult(StateCode code) {
    if (Settle(code)) {
        return;
    }
    if (code == StateCode::ServerWorksError) {
        StartBusyWait();
    }
    // The input screen is already open with its handler set, so a failure here needs only the
    // dialog and the player can submit again.
    ShowError();
}

void AntiAddictionSDK::Pass() {
    // The callback is taken out and the member emptied before the call, so a callback that starts
    // the step again can store a new one without having it wiped here.
    Framework::Callback<> callBack = std::move(callBack_);
    callBack_ = {};
    callBack();
}

void AntiAddictionSDK::StartBusyWait() {
    reCbl = false;
    StartCoroutine(BusyWait(++busyWaits_));
}

engine::Task AntiAddictionSDK::BusyWait(int generation) {
    co_await engine::WaitForSecondsRealtime(static_cast<float>(ReConnetime));
    // With waits of 3 seconds, a busy reply at 0 starts wait 1 and another at 2 starts wait 2.
    // Wait 1 ends at 3, finds the count at 2 and changes nothing; wait 2 ends at 5 and allows
    // submissions.
    if (generation == busyWaits_) {
        reCbl = true;
    }
}

void AntiAddictionSDK::Realname(const std::string& idname, const std::string& idcard,
                                const std::string& user_id, StateCallback callBack) {
    // The user id and the pair identify a person: the line says only that a request goes out.
    engine::Log::Info("[RealName] verification request");
    nlohmann::ordered_json body = ClientBody();
    body["idname"] = idname;
    body["idcard"] = idcard;
    body["user_id"] = user_id;
    // The pair and the user id are captured by value, because the reply arrives after this call
    // has returned and its references may be gone.
    Post(
        kAuthPath, std::move(body),
        [this, idname, idcard, user_id, callBack](const std::string& text) {
            OnRealnameReply(text, idname, idcard, user_id, callBack);
        },
        callBack);
}

void AntiAddictionSDK::OnRealnameReply(const std::string& text, const std::string& idname,
                                       const std::string& idcard, const std::string& user_id,
                                       const StateCallback& callBack) {
    const std::optional<RealNameCBData> reply = RealNameCBData::Parse(text);
    const std::optional<int> code = reply ? reply->CodeValue() : std::nullopt;
    if (!code) {
        engine::Log::Error("[RealName] the verification reply is no record with an integer code");
        callBack(StateCode::Jsonerror);
        return;
    }
    engine::Log::Info("[RealName] real name json: code " + std::to_string(*code));
    // The pair is stored only once accepted, so a refused one never replaces it. It is saved
    // before the status request: should that fail, the next launch can send the pair again without
    // the player typing it.
    if (*code == kAcceptedCode) {
        idName = idname;
        this->idcard = idcard;
        SaveCash();
        SendRealnameInfo(user_id, callBack);
        return;
    }
    // Only this code starts the busy wait in the callers. Any other code apart from the accepted
    // one is reported as a wrong name or number.
    if (*code == kBusyCode) {
        errorMsg = Text(kBusyText);
        callBack(StateCode::ServerWorksError);
        return;
    }
    errorMsg = Text(kIdErrorText);
    callBack(StateCode::Paramerror);
}

void AntiAddictionSDK::SendRealnameInfo(const std::string& user_id, StateCallback callBack) {
    nlohmann::ordered_json body = ClientBody();
    body["user_id"] = user_id;
    Post(
        kStatusPath, std::move(body),
        [this, callBack](const std::string& text) { OnInfoReply(text, callBack); }, callBack);
}

void AntiAddictionSDK::OnInfoReply(const std::string& text, const StateCallback& callBack) {
    const std::optional<RealNameInfoCBData> reply = RealNameInfoCBData::Parse(text);
    if (!reply) {
        engine::Log::Error("[RealName] the status reply is no record with an \"obj\" holding the age");
        callBack(StateCode::Jsonerror);
        return;
    }
    // The age is personal: the line says only that it came.
    engine::Log::Info("[RealName] real name info json: received");
    age = reply->obj.age;
    userInfo = UserInfo::From(*reply);
    // An age of 17 gives IsChild and 18 gives Success. Only the adult's answer is written to the
    // device, so a minor is checked again at the next launch.
    if (age < kAdultAge) {
        callBack(StateCode::IsChild);
        return;
    }
    isaAdult = 1;
    engine::Preferences::SetInt(kAdultKey, 1);
    callBack(StateCode::Success);
}

void AntiAddictionSDK::Post(std::string_view path, nlohmann::ordered_json body,
                            std::function<void(const std::string&)> onText, const StateCallback& callBack) {
    // The transport's outcomes become results here: a failed request is Neterror and an empty
    // reply is Paramerror. A reply with text goes to onText, which must then call back itself. The
    // lambdas copy callBack, as they run after the caller's reference may have ended.
    HttpResponces responces;
    responces.OnSuessces = std::move(onText);
    responces.OnNetworkDisconnect = [callBack] { callBack(StateCode::Neterror); };
    responces.OnFailed = [callBack](const std::string&, const std::string&) {
        callBack(StateCode::Paramerror);
    };
    const std::string url = ServiceUrl::Join(engine::Settings::RealNameServiceRoot, path);
    StartCoroutine(HttpPost(url, std::move(body), std::move(responces)));
}

// The parameters are taken by value because the coroutine is suspended during the request: its
// frame keeps the copies, where references could dangle.
engine::Task AntiAddictionSDK::HttpPost(std::string url, nlohmann::ordered_json param,
                                        HttpResponces httpResponces) {
    // A name typed through an input method that is not valid UTF-8 is sent with replacement
    // characters rather than stopping the request.
    std::string json = param.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::shared_ptr<engine::HttpOperation> request =
        engine::HttpClient::SendAsync(engine::HttpRequest::Post(url, std::move(json), kContentType));
    co_await engine::WaitFor(request);
    // A reference into the operation, valid because the local shared pointer holds the operation
    // until the routine ends.
    const engine::HttpResponse& response = request->response();
    if (!response.ok()) {
        errorMsg = Text(kNetErrorText);
        engine::Log::Error("请求失败：" + errorMsg + "url:" + url);
        httpResponces.OnNetworkDisconnect();
        co_return;
    }
    if (response.body.empty()) {
        // A whole reply without a body has no transport error to show; the dialog says so instead.
        errorMsg = response.error.empty() ? Text(kNoReplyText) : response.error;
        engine::Log::Error("系统错误：" + errorMsg);
        httpResponces.OnFailed(errorMsg, std::to_string(response.status));
        co_return;
    }
    httpResponces.OnSuessces(response.body);
}

nlohmann::ordered_json AntiAddictionSDK::ClientBody() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // The map runs through its keys in sorted order and the ordered JSON object keeps the order of
    // insertion, so "game_id" comes before "game_secret" and the request's own fields follow both.
    for (const auto& [key, value] : clientInfo) {
        body[key] = value;
    }
    return body;
}

void AntiAddictionSDK::SaveCash() {
    engine::ProtectedStore::SetString(kNameKey, idName);
    engine::ProtectedStore::SetString(kCardKey, idcard);
}

// Reads the keys SaveCash writes. The pair loaded here is what RealNameAuth sends first, so a
// returning player need not type it again if the service still accepts it.
void AntiAddictionSDK::GetCash() {
    idName = engine::ProtectedStore::GetString(kNameKey);
    idcard = engine::ProtectedStore::GetString(kCardKey);
}

} // namespace Zor
