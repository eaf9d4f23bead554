/*
 * Keeps the last server time together with the app's uptime when it was stored, and answers
 * queries by adding the uptime passed since, so later changes to the device clock have no effect.
 * StartSync begins a threaded exchange, Update finds its outcome on a later frame, and Store
 * records it before the subscribers are called. DoSyncSession reaches Store directly on the
 * calling thread. The local-zone queries are built on the whole-second timestamp.
 */
#include "framework/time/NTPMgr.h"

#include "framework/time/NTPSynchronizer.h"
#include "framework/time/NTPUtil.h"
#include "framework/util/StringHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Framework {

NTPMgr::NTPMgr() = default;

NTPMgr::~NTPMgr() = default;

void NTPMgr::Awake() {
    Initialize();
}

void NTPMgr::OnDestroy() {
    Uninitialize();
    // Cleared only when it still points here, since another manager's Initialize may have replaced
    // it.
    if (instance == this) {
        instance = nullptr;
    }
}

bool NTPMgr::Initialize() {
    instance = this;
    _curTimeInfo = {};
    _synchronizer = std::make_unique<NTPSynchronizer>();
    return true;
}

void NTPMgr::Uninitialize() {
    if (_synchronizer) {
        // Waits for the worker before the client is destroyed.
        _synchronizer->UnInit();
        _synchronizer.reset();
    }
    _heartbeatEvent.clear();
}

void NTPMgr::StartSync() {
    if (_synchronizer) {
        _synchronizer->DoWorkWithThread(nullptr);
    }
}

void NTPMgr::Update() {
    if (!_synchronizer) {
        return;
    }
    // The acquire pairs with the worker's release, so RspUTCDT is fully written once Succeed is
    // seen.
    switch (_synchronizer->CurState.load(std::memory_order_acquire)) {
    case NTPSynchronizerState::NetNotReachable:
    case NTPSynchronizerState::Failed:
        engine::Log::Error("=============>同步网络时间Failed<===============");
        _synchronizer->CurState.store(NTPSynchronizerState::None, std::memory_order_relaxed);
        break;
    case NTPSynchronizerState::Succeed: {
        Store(_synchronizer->RspUTCDT);
        // Reset before the subscribers run: one that calls StartSync sets the state to Working,
        // and a later reset would lose that exchange's progress.
        _synchronizer->CurState.store(NTPSynchronizerState::None, std::memory_order_relaxed);
        // A copy is walked, so a subscriber may add or remove handlers while being called.
        std::vector<NTPHeartbeatCallBack> subscribers = _heartbeatEvent;
        for (const NTPHeartbeatCallBack& subscriber : subscribers) {
            subscriber(_curTimeInfo.SvrTimeStamp);
        }
        break;
    }
    case NTPSynchronizerState::None:
    case NTPSynchronizerState::Working:
        break;
    }
}

void NTPMgr::DoSyncSession(const Callback<bool>& callback) {
    NTPSynchronizer synchronizer;
    bool succeeded = false;
    // DoWork calls this before it returns, so capturing locals by reference holds. The local
    // client leaves a threaded exchange undisturbed.
    synchronizer.DoWork([&](bool ok, const DateTime& time) {
        succeeded = ok;
        if (ok) {
            Store(time);
        }
    });
    callback(succeeded);
}

void NTPMgr::Store(const DateTime& serverTime) {
    _curTimeInfo.SvrTimeStamp = NTPUtil::CaculateTimeStampSec(serverTime);
    _curTimeInfo.SvrDateTime = serverTime;
    _curTimeInfo.StartupOffset = engine::Time::realtimeSinceStartup();
}

int64_t NTPMgr::GetCurNTPTimeStampSec() const {
    // A zero timestamp marks that no server time is stored yet.
    if (_curTimeInfo.SvrTimeStamp == 0) {
        return NTPUtil::CaculateTimeStampSec(DateTime::UtcNow());
    }
    double sinceStored = engine::Time::realtimeSinceStartup() - _curTimeInfo.StartupOffset;
    // With 100 stored and 2.6 seconds passed, the answer is 103.
    return _curTimeInfo.SvrTimeStamp + static_cast<int64_t>(std::nearbyint(sinceStored));
}

DateTime NTPMgr::GetCurNTPDateTime() const {
    if (_curTimeInfo.SvrTimeStamp == 0) {
        return DateTime::UtcNow();
    }
    return _curTimeInfo.SvrDateTime.AddSeconds(engine::Time::realtimeSinceStartup() -
                                               _curTimeInfo.StartupOffset);
}

DateTime NTPMgr::GetNTPDateTimeLocalZone() const {
    return NTPUtil::S_UTC_StartDateTime.ToLocalTime().AddTicks(GetCurNTPTimeStampSec() *
                                                               DateTime::TicksPerSecond);
}

int64_t NTPMgr::GetNTPTimeStampSecLocalZone() const {
    return NTPUtil::CaculateTimeStampSec(GetNTPDateTimeLocalZone());
}

// The local time is built from whole seconds, so at 23:59:59 the result is exactly 0 and it does
// not go below that.
int64_t NTPMgr::TicksToDayEnd() const {
    DateTime local = GetNTPDateTimeLocalZone();
    DateTime dayEnd =
        DateTime::FromParts(local.Year(), local.Month(), local.Day(), 23, 59, 59, 0, local.Kind());
    return dayEnd.Ticks() - local.Ticks();
}

std::string NTPMgr::GetNTPDateTimeLocalZoneAmSpanStr() const {
    int64_t seconds = TicksToDayEnd() / DateTime::TicksPerSecond;
    // At 22:58:30 there are 3689 seconds left, shown as 01:01:29.
    return StringHelper::Format("{0:D2}:{1:D2}:{2:D2}", seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
}

int NTPMgr::GetNTPDateTimeLocalZoneAmSpanSec() const {
    // With 01:01:29 left this gives 29 + 1 = 30; the range is 1 to 60.
    return static_cast<int>(TicksToDayEnd() / DateTime::TicksPerSecond % 60) + 1;
}

void NTPMgr::AddSvrTime(int seconds) {
    _curTimeInfo.SvrTimeStamp += seconds;
}

void NTPMgr::StartHearbeat() {
    _isWork = true;
}

void NTPMgr::StopHearbeat() {
    _isWork = false;
}

void NTPMgr::AddHearbeatCallBack(NTPHeartbeatCallBack handler) {
    _heartbeatEvent.push_back(std::move(handler));
}

void NTPMgr::RemoveHearbeatCallBack(const NTPHeartbeatCallBack& handler) {
    auto found = std::find(_heartbeatEvent.rbegin(), _heartbeatEvent.rend(), handler);
    if (found != _heartbeatEvent.rend()) {
        // A reverse iterator's base is the element after it, so stepping once more before taking
        // the base lands on the match itself.
        _heartbeatEvent.erase(std::next(found).base());
    }
}

} // namespace Framework
