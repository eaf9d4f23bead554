/*
 * Keeps one process-wide list of analytics back ends and passes each operation on to them.
 * CreateSdk fills the list; the operations wrap their call in a lambda for Broadcast, which
 * restarts the keep-alive clock and then calls the back ends in turn. Update checks that clock and
 * calls Tick, itself a broadcast, so a keep-alive also restarts the wait for the next one. While
 * the list is empty, operations reach nobody but still restart the clock.
 */
#include "services/analysis/AnalysisSdkManager.h"

#include "services/analysis/NimBrelAnalysisData.h"
#include "services/analysis/NimbrelAnalysisSdk.h"

#include "framework/time/DateTime.h"

#include "engine/core/IsoTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <chrono>
#include <limits>
#include <utility>
#include <vector>

namespace Zor {

namespace {

// Holds all of the manager's state, so that Reset can replace it in one assignment.
struct Registry {
    // The back ends in the order they were made, each with its type.
    std::vector<std::pair<AnalysisSdkType, std::shared_ptr<AnalysisSdk>>> _sdkList;
    // Real seconds since start-up at the last send; far in the past at the start of a run.
    double _lastSendTime = -std::numeric_limits<double>::infinity();
};

Registry& State() {
    // Built at the first call, so it is ready even for a caller that runs during static
    // initialisation.
    static Registry registry;
    return registry;
}

} // namespace

AnalysisSdk* AnalysisSdkManager::CreateSdk(AnalysisSdkType type, std::shared_ptr<NimBrelAnalysisData> data) {
    if (type != AnalysisSdkType::Nimbrel) {
        return nullptr;
    }
    auto& list = State()._sdkList;
    for (const auto& [madeType, sdk] : list) {
        if (madeType == type) {
            engine::Log::Warning("[Analysis] the Nimbrel back end is already made: the new record is dropped");
            return sdk.get();
        }
    }
    auto sdk = std::make_shared<NimbrelAnalysisSdk>();
    // Initialised before it joins the list, so no broadcast can reach it through the list without
    // its record.
    sdk->Initialize(std::move(data));
    list.emplace_back(type, sdk);
    // The list shares ownership and the caller gets a plain pointer, which must not be deleted or
    // relied on after Reset.
    return sdk.get();
}

void AnalysisSdkManager::Broadcast(const std::function<void(AnalysisSdk&)>& operation) {
    ResetSendEventTime();
    // A copy: a back end is never removed during a run, but the list may grow from inside an operation.
    const auto list = State()._sdkList;
    // A back end added during this loop misses the current operation and gets the next one.
    for (const auto& entry : list) {
        operation(*entry.second);
    }
}

void AnalysisSdkManager::SendEvent(ECategory category, const std::string& eventId, const std::string& value) {
    // Capturing by reference is enough, because Broadcast runs the lambda before it returns and
    // does not keep it.
    Broadcast([&](AnalysisSdk& sdk) { sdk.SendEvent(category, eventId, value); });
}

void AnalysisSdkManager::SendEvent(ECategory category, const std::string& eventId, const EventValues& values) {
    Broadcast([&](AnalysisSdk& sdk) { sdk.SendEvent(category, eventId, values); });
}

void AnalysisSdkManager::Launch() {
    Broadcast([](AnalysisSdk& sdk) { sdk.Launch(); });
}

void AnalysisSdkManager::Login() {
    Broadcast([](AnalysisSdk& sdk) { sdk.Login(); });
}

void AnalysisSdkManager::Register() {
    Broadcast([](AnalysisSdk& sdk) { sdk.Register(); });
}

void AnalysisSdkManager::Advertise(const std::string& ads) {
    Broadcast([&](AnalysisSdk& sdk) { sdk.Advertise(ads); });
}

void AnalysisSdkManager::Progress(const std::string& step) {
    Broadcast([&](AnalysisSdk& sdk) { sdk.Progress(step); });
}

void AnalysisSdkManager::Tick() {
    Broadcast([](AnalysisSdk& sdk) { sdk.Tick(); });
}

void AnalysisSdkManager::ResetSendEventTime() {
    State()._lastSendTime = engine::Time::realtimeSinceStartup();
}

std::string AnalysisSdkManager::GetISOTimeNow() {
    // Ticks are 100 ns long, so dividing by 10 gives microseconds: one second after the epoch is
    // 10,000,000 ticks, or 1,000,000 microseconds. What is left below a microsecond is cut off.
    const int64_t sinceEpoch = Framework::DateTime::UtcNow().Ticks() - Framework::DateTime::UnixEpochTicks;
    const std::chrono::system_clock::time_point moment{
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::microseconds(sinceEpoch / 10))};
    return engine::FormatIsoTime(moment);
}

void AnalysisSdkManager::Update() {
    // With the starting value of minus infinity the difference is infinite, so the first Update of
    // a run sends a keep-alive at once unless something was sent before it.
    if (engine::Time::realtimeSinceStartup() - State()._lastSendTime > kTickInterval) {
        Tick();
    }
}

void AnalysisSdkManager::Reset() {
    State() = Registry{};
}

} // namespace Zor
