#pragma once

#include "services/analysis/AnalysisSdk.h"
#include "services/analysis/AnalysisSdkUserData.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <map>
#include <string>

namespace Zor {

// The record the maker's analytics service receives with every event: who and what the game and the
// device are, this session, and the counters of launches, time online and the event's own sends.
// One record is filled again for each event, so its keys keep the order they got at construction.
class NimBrelAnalysisData {
public:
    // A new session: a new session id, the counters read (one launch counted), every field present.
    NimBrelAnalysisData();

    // The game and the device; appsercet is the key the service issued, mixed into the signature.
    void InitData(const std::string& channeName, const std::string& gameId, const std::string& gameVersion,
                  const std::string& deviceId, nlohmann::ordered_json deviceModel, const std::string& appsercet);
    void InitUserInfo(const std::string& userId, const std::string& registerTime, const std::string& registerChannel,
                      const std::string& registerSource, const std::string& registerVersion);

    // Counts one send of the event and refreshes the time and launch fields; only with loaded counters.
    void RefreshEventTime(const std::string& eventId);
    // Fills the record for one event; param null: no game data.
    void SetEventData(std::string_view category, const std::string& eventId, const EventValues* param);
    // The record as one compact JSON object in key order.
    std::string ToJson() const;
    // A new id as 32 lower-case hexadecimal digits.
    static std::string GenerateSessionId();

    const std::string& appsercet() const { return _appsercet; }
    const AnalysisSdkUserData& sdkData() const { return _sdkData; }

private:
    // Gives each key the value.
    void Fill(std::initializer_list<const char*> keys, const nlohmann::ordered_json& value);
    // Seconds since this record was made, on the device clock.
    double SecondsSinceBoot() const;

    // The serialised record.
    nlohmann::ordered_json _datas;
    // Event id -> sends since this record was made.
    std::map<std::string, int> _per_times;
    // The persistent counters.
    AnalysisSdkUserData _sdkData;
    // When this record was made, as ticks of the device's UTC clock (so a change of the local offset
    // is no jump in the durations).
    int64_t _bootTicks = 0;
    // Seconds since boot at the previous event.
    double _lastDtTime = 0;
    // The service's key of the game.
    std::string _appsercet;
};

} // namespace Zor
