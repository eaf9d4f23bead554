#pragma once

#include "services/analysis/AnalysisSdk.h"
#include "services/analysis/AnalysisSdkType.h"

#include <functional>
#include <memory>
#include <string>

namespace Zor {

class NimBrelAnalysisData;

// The registry of the maker's client's back ends: each operation goes to every back end in the
// order they were made, and an "online" keep-alive follows after 30 s without a send.
class AnalysisSdkManager {
public:
    // Seconds without a send after which the keep-alive is sent.
    static constexpr double kTickInterval = 30;

    // Makes the back end of the type and initialises it with the record. Only Nimbrel has one: any
    // other type makes nothing (null). One back end per type: a second request hands back the first
    // and drops the record, so no event is ever posted twice.
    static AnalysisSdk* CreateSdk(AnalysisSdkType type, std::shared_ptr<NimBrelAnalysisData> data);

    static void SendEvent(ECategory category, const std::string& eventId, const std::string& value);
    static void SendEvent(ECategory category, const std::string& eventId, const EventValues& values);
    static void Launch();
    static void Login();
    static void Register();
    static void Advertise(const std::string& ads);
    static void Progress(const std::string& step);
    static void Tick();

    // Restarts the keep-alive's 30 s.
    static void ResetSendEventTime();
    // The device clock's UTC time as "yyyy-MM-ddTHH:mm:ss.fffZ".
    static std::string GetISOTimeNow();
    // Each frame: the keep-alive when more than 30 s passed since the last send.
    static void Update();

    // Drops every back end and restarts the keep-alive, as at the start of a run.
    static void Reset();

private:
    // Restarts the keep-alive, then runs the operation on every back end.
    static void Broadcast(const std::function<void(AnalysisSdk&)>& operation);
};

} // namespace Zor
