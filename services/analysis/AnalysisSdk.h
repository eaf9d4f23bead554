#pragma once

#include "services/analysis/ECategory.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Zor {

class NimBrelAnalysisData;

// The entries of one event, in the order they were given.
using EventValues = std::vector<std::pair<std::string, std::string>>;

// One analytics back end of the maker's client. Every operation turns into one event: the lifecycle
// ones have fixed ids, Advertise and Progress carry one entry, Tick is the keep-alive.
class AnalysisSdk {
public:
    static constexpr const char* LaunchEvent = "launch";
    static constexpr const char* ProgressEvent = "progress";
    static constexpr const char* AdvertiseEvent = "advertise";
    static constexpr const char* LoginEvent = "login";
    static constexpr const char* RegisterEvent = "regist";

    virtual ~AnalysisSdk();

    // The event record the back end fills and posts (its maker may go on filling in the user); only
    // the first call counts.
    virtual void Initialize(std::shared_ptr<NimBrelAnalysisData> data) = 0;
    virtual void UnInitialize() = 0;
    // An event with one value ("" for none) or with several entries.
    virtual void SendEvent(ECategory category, const std::string& eventId, const std::string& value) = 0;
    virtual void SendEvent(ECategory category, const std::string& eventId, const EventValues& values) = 0;
    virtual void Launch() = 0;
    virtual void Register() = 0;
    virtual void Login() = 0;
    virtual void Advertise(const std::string& ads) = 0;
    virtual void Progress(const std::string& step) = 0;
    virtual void Tick() = 0;
};

} // namespace Zor
