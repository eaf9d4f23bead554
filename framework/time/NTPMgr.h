#pragma once

#include "framework/events/Callback.h"
#include "framework/time/DateTime.h"
#include "framework/time/NTPTimeInfo.h"

#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Framework {

class NTPSynchronizer;

// Raised with the server time in seconds since 1970 after each successful threaded synchronisation.
using NTPHeartbeatCallBack = Callback<int64_t>;

// The network time, so timed rewards do not depend on the device clock: one SNTP exchange on a
// worker thread, its result taken up by the frame poll; until one succeeds every query answers with
// the device's clock. Lives on the persistent main object.
class NTPMgr : public engine::Behaviour {
public:
    NTPMgr();
    ~NTPMgr() override;

    static inline NTPMgr* instance = nullptr;

    bool Initialize();
    void Uninitialize();

    // Starts one threaded exchange; nothing while one is working.
    void StartSync();
    // One exchange with a fresh client on the calling thread, which it blocks up to the receive
    // time-out; on success stores the time (the heartbeat is not raised). Calls back with the outcome.
    void DoSyncSession(const Callback<bool>& callback);

    int64_t GetCurNTPTimeStampSec() const;
    DateTime GetCurNTPDateTime() const;
    DateTime GetNTPDateTimeLocalZone() const;
    int64_t GetNTPTimeStampSecLocalZone() const;
    // The time left from the local network time to 23:59:59 of that day, as hh:mm:ss.
    std::string GetNTPDateTimeLocalZoneAmSpanStr() const;
    // The seconds field (0 to 59) of that time left, plus 1.
    int GetNTPDateTimeLocalZoneAmSpanSec() const;
    void AddSvrTime(int seconds);

    void StartHearbeat();
    void StopHearbeat();
    void AddHearbeatCallBack(NTPHeartbeatCallBack handler);
    // Removes the last subscription of that handler.
    void RemoveHearbeatCallBack(const NTPHeartbeatCallBack& handler);

    void Awake() override;
    // The poll: takes up the threaded exchange's result.
    void Update() override;
    void OnDestroy() override;

private:
    void Store(const DateTime& serverTime);
    // The local network time's distance to 23:59:59 of its day, in ticks.
    int64_t TicksToDayEnd() const;

    // The client of threaded exchanges; null after Uninitialize.
    std::unique_ptr<NTPSynchronizer> _synchronizer;
    // All zero until the first success.
    NTPTimeInfo _curTimeInfo;
    // Set by StartHearbeat, cleared by StopHearbeat.
    bool _isWork = false;
    // Subscribers of the heartbeat.
    std::vector<NTPHeartbeatCallBack> _heartbeatEvent;
};

} // namespace Framework
