#pragma once

#include "services/analysis/AnalysisSdk.h"
#include "services/analysis/WebRequestManager.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

namespace Zor {

class NimBrelAnalysisData;

// The back end of the maker's own analytics service: every event fills the record and posts it at
// once, signed with the MD5 of the record's JSON and the game's key. Posts that fail wait in a
// bounded queue and go again, one after each post that succeeds.
class NimbrelAnalysisSdk : public AnalysisSdk, public std::enable_shared_from_this<NimbrelAnalysisSdk> {
public:
    static constexpr const char* TickEvent = "online";
    // The event-log endpoint under the service's root.
    static constexpr const char* kEventLogPath = "/client/v1/event/log/put";
    // The most failed posts kept for another try; beyond it the oldest is dropped.
    static constexpr size_t kRetryCapacity = 20;

    // Whether the service's root and the game's key are set; when not, says so in one info line.
    static bool ServiceSet();

    ~NimbrelAnalysisSdk() override;

    void Initialize(std::shared_ptr<NimBrelAnalysisData> data) override;
    void UnInitialize() override;
    void SendEvent(ECategory category, const std::string& eventId, const std::string& value) override;
    void SendEvent(ECategory category, const std::string& eventId, const EventValues& values) override;
    void Launch() override;
    void Register() override;
    void Login() override;
    void Advertise(const std::string& ads) override;
    void Progress(const std::string& step) override;
    void Tick() override;

    // The MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    static std::string GenerateMD5(const std::string& txt);

private:
    // A post that failed: what it was and its signed body.
    struct FailedPost {
        std::string eventId;
        WebRequestManager::Body body;
    };

    // Signs the record as it stands and posts it.
    void PostData(const std::string& eventId);
    void Send(const std::string& eventId, WebRequestManager::Body body);
    void OnSendResult(const std::string& eventId, bool sent, const WebRequestManager::Body& body);
    // Keeps a failed post, dropping the oldest when the queue is full.
    void Keep(std::string eventId, WebRequestManager::Body body);

    bool _isInitialized = false;
    // The event-log endpoint; "" when the service is not set.
    std::string _postUrl;
    // The record filled for each event.
    std::shared_ptr<NimBrelAnalysisData> _nimBrelAnalysisData;
    // Posts that failed, oldest first, at most kRetryCapacity.
    std::deque<FailedPost> _dataList;
};

} // namespace Zor
