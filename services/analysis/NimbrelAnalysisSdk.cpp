/*
 * Turns each event into a signed POST: SendEvent fills the shared record, PostData serialises and
 * signs it, and Send hands the body to the scene's poster. The result comes back through
 * OnSendResult, which stores a failed body or, after a success, releases one stored body.
 * Initialize must have run with a record first; until then events are dropped silently and not
 * counted.
 */
#include "services/analysis/NimbrelAnalysisSdk.h"

#include "services/analysis/NimBrelAnalysisData.h"
#include "services/sdk/ServiceUrl.h"

#include "engine/core/Log.h"
#include "engine/core/Md5.h"
#include "engine/core/Settings.h"

namespace Zor {

bool NimbrelAnalysisSdk::ServiceSet() {
    if (engine::Settings::GetString(engine::Settings::AnalysisServiceRoot).empty() ||
        engine::Settings::GetString(engine::Settings::AnalysisAppSecret).empty()) {
        engine::Log::Info("[Analysis] the maker's analytics service or the game's key is not set: nothing is sent");
        return false;
    }
    return true;
}

NimbrelAnalysisSdk::~NimbrelAnalysisSdk() = default;

void NimbrelAnalysisSdk::Initialize(std::shared_ptr<NimBrelAnalysisData> data) {
    // The first record stays for good: a later call is ignored, even after UnInitialize. Since the
    // flag is set only after the record, SendEvent and PostData can use the pointer without a null
    // check.
    if (_nimBrelAnalysisData || !data) {
        return;
    }
    _nimBrelAnalysisData = std::move(data);
    _postUrl = ServiceUrl::Join(engine::Settings::AnalysisServiceRoot, kEventLogPath);
    _isInitialized = true;
}

void NimbrelAnalysisSdk::UnInitialize() {
    // This stops new events only. The record and the waiting posts stay, and a post already under
    // way still reports to OnSendResult.
    _isInitialized = false;
}

void NimbrelAnalysisSdk::SendEvent(ECategory category, const std::string& eventId, const std::string& value) {
    if (!_isInitialized) {
        return;
    }
    // A plain value travels as game data under the key "default"; an empty one sends an empty game
    // data object.
    if (!value.empty()) {
        SendEvent(category, eventId, EventValues{{"default", value}});
        return;
    }
    _nimBrelAnalysisData->SetEventData(CategoryName(category), eventId, nullptr);
    PostData(eventId);
}

void NimbrelAnalysisSdk::SendEvent(ECategory category, const std::string& eventId, const EventValues& values) {
    if (!_isInitialized) {
        return;
    }
    _nimBrelAnalysisData->SetEventData(CategoryName(category), eventId, &values);
    PostData(eventId);
}

void NimbrelAnalysisSdk::Launch() {
    SendEvent(ECategory::Event, LaunchEvent, std::string());
}

void NimbrelAnalysisSdk::Register() {
    SendEvent(ECategory::Event, RegisterEvent, std::string());
}

void NimbrelAnalysisSdk::Login() {
    SendEvent(ECategory::Event, LoginEvent, std::string());
}

void NimbrelAnalysisSdk::Advertise(const std::string& ads) {
    SendEvent(ECategory::Event, AdvertiseEvent, EventValues{{"ads", ads}});
}

void NimbrelAnalysisSdk::Progress(const std::string& step) {
    SendEvent(ECategory::Event, ProgressEvent, EventValues{{"step", step}});
}

void NimbrelAnalysisSdk::Tick() {
    SendEvent(ECategory::Event, TickEvent, std::string());
}

std::string NimbrelAnalysisSdk::GenerateMD5(const std::string& txt) {
    return engine::Md5::OfString(txt);
}

void NimbrelAnalysisSdk::PostData(const std::string& eventId) {
    if (!_isInitialized) {
        return;
    }
    // The text is a snapshot: the next event overwrites the record, while this post may still be
    // under way or waiting.
    std::string data = _nimBrelAnalysisData->ToJson();
    const std::string& secret = _nimBrelAnalysisData->appsercet();
    // An unsigned record would only be refused by the service.
    if (_postUrl.empty() || data.empty() || secret.empty()) {
        return;
    }
    // The signature covers exactly the text sent, followed by the key, and must be made before
    // data is moved away. A retry sends this same pair again, so it keeps the times and counts of
    // the original event.
    std::string sign = GenerateMD5(data + secret);
    Send(eventId, {{"sign", std::move(sign)}, {"data", std::move(data)}});
}

void NimbrelAnalysisSdk::Send(const std::string& eventId, WebRequestManager::Body body) {
    WebRequestManager* poster = WebRequestManager::instance.get();
    if (!poster) {
        engine::Log::Warning("[Analysis] no WebRequestManager in the scene: " + eventId + " waits for another try");
        Keep(eventId, std::move(body));
        return;
    }
    // The answer may arrive after this object is gone; the weak pointer neither keeps it alive nor
    // lets the callback touch it then. It works only while a shared_ptr owns the object, as
    // otherwise it is empty and results are ignored.
    std::weak_ptr<NimbrelAnalysisSdk> self = weak_from_this();
    poster->Post(_postUrl, std::move(body), eventId,
                 [self, eventId](bool sent, const WebRequestManager::Body& posted) {
                     if (std::shared_ptr<NimbrelAnalysisSdk> sdk = self.lock()) {
                         sdk->OnSendResult(eventId, sent, posted);
                     }
                 });
}

void NimbrelAnalysisSdk::OnSendResult(const std::string& eventId, bool sent, const WebRequestManager::Body& body) {
    if (!sent) {
        Keep(eventId, body);
        return;
    }
    // The service is reachable again: the oldest waiting post goes next, and its success the one after.
    if (!_dataList.empty()) {
        // The post leaves the queue before it is sent, because a failure puts it back at the end.
        // With A and B waiting, a success sends A; if A fails the queue is B, A, and nothing more
        // goes until another post succeeds.
        FailedPost next = std::move(_dataList.front());
        _dataList.pop_front();
        Send(next.eventId, std::move(next.body));
    }
}

void NimbrelAnalysisSdk::Keep(std::string eventId, WebRequestManager::Body body) {
    // Dropping before adding keeps the bound exact: with 20 waiting, the oldest goes and the new
    // one makes 20 again.
    if (_dataList.size() >= kRetryCapacity) {
        engine::Log::Warning("[Analysis] too many posts wait for another try: the oldest, " +
                             _dataList.front().eventId + ", is dropped");
        _dataList.pop_front();
    }
    _dataList.push_back({std::move(eventId), std::move(body)});
}

} // namespace Zor
