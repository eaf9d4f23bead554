/*
 * Connects a set of buttons to the analytics manager as a sample client. Awake loads the stored
 * user, OnEnable binds the buttons, and the Boot button fills the event record, makes the back
 * end, and sends the launch and then the login. The record is shared with the back end, so Login
 * can add the user's data after the hand-over. Update drives the keep-alive whether or not Boot
 * has run.
 */
#include "services/analysis/AnalysisSmaple.h"

#include "services/analysis/AnalysisSdkManager.h"
#include "services/analysis/DeviceHelper.h"
#include "services/analysis/NimBrelAnalysisData.h"
#include "services/analysis/NimbrelAnalysisSdk.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"

namespace Zor {

void AnalysisSmaple::Awake() {
    _userData = UserData::Load();
}

void AnalysisSmaple::OnEnable() {
    // OnEnable runs again whenever the object is re-enabled; a second round of listeners would
    // send each event twice per click.
    if (_bound) {
        return;
    }
    _bound = true;
    Bind("Ad1", [] { AnalysisSdkManager::Advertise("ad_1"); });
    Bind("Ad2", [] { AnalysisSdkManager::Advertise("ad_2"); });
    Bind("Boot", [this] { Boot(); });
    Bind("Clear", [] { UserData::Delete(); });
    Bind("Custome", [] {
        AnalysisSdkManager::SendEvent(ECategory::Event, "Custome", EventValues{{"gameover", "win"}, {"score", "100"}});
    });
}

void AnalysisSmaple::Bind(const char* name, std::function<void()> action) {
    engine::GameObject* child = gameObject()->FindInChildren(name);
    engine::Button* button = child ? child->GetComponent<engine::Button>() : nullptr;
    // Covers both a missing child and a child without a Button; the error is logged and the other
    // buttons are still bound.
    if (!button) {
        engine::Log::Error("AnalysisSmaple: " + gameObject()->name + " has no button " + name);
        return;
    }
    button->onClick.AddListener(std::move(action));
}

void AnalysisSmaple::Update() {
    AnalysisSdkManager::Update();
}

void AnalysisSmaple::Boot() {
    if (_booted) {
        engine::Log::Info("[Analysis] the client is already booted");
        return;
    }
    // Set before the service test, so a Boot without a service also uses up the single attempt of
    // this component.
    _booted = true;
    if (!NimbrelAnalysisSdk::ServiceSet()) {
        return;
    }
    _record = std::make_shared<NimBrelAnalysisData>();
    nlohmann::ordered_json deviceModel = nlohmann::ordered_json::object();
    deviceModel["brand"] = DeviceHelper::GetDeviceBrand();
    deviceModel["model"] = DeviceHelper::GetDeviceModel();
    deviceModel["platform"] = "Android";
    deviceModel["system_version"] = DeviceHelper::GetSystemVersion();
    _record->InitData(kChannel, kGameId, kVersion, DeviceHelper::GetDeviceId(), std::move(deviceModel),
                     engine::Settings::GetString(engine::Settings::AnalysisAppSecret));
    // The device data is already in the record at this point, ready for the launch event. _record
    // keeps its own share for Login.
    AnalysisSdkManager::CreateSdk(AnalysisSdkType::Nimbrel, _record);
    AnalysisSdkManager::Launch();
    Login();
}

void AnalysisSmaple::Login() {
    // An empty id marks a user who has not registered. The answer is kept because userId is filled
    // below, before the second test needs it.
    const bool registering = _userData.userId.empty();
    if (registering) {
        _userData.registerTime = AnalysisSdkManager::GetISOTimeNow();
        _userData.registerChannel = kChannel;
        _userData.registerVersion = kVersion;
        _userData.registerSource.clear();
        _userData.userId = kSampleUserId;
        // Saved before the events go out, so the next run finds the id and sends a login without
        // another registration.
        _userData.Save();
    }
    // Needs the record that Boot makes, and comes before both events so that the user's data is
    // there when they are sent. A new user's registration goes out ahead of the login.
    _record->InitUserInfo(_userData.userId, _userData.registerTime, _userData.registerChannel,
                          _userData.registerSource, _userData.registerVersion);
    if (registering) {
        AnalysisSdkManager::Register();
    }
    AnalysisSdkManager::Login();
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::AnalysisSmaple)
