/*
 * Builds one JSON record at construction and rewrites its fields for each event. InitData and
 * InitUserInfo supply the game, device and user; SetEventData then counts the event, saves the
 * counters and describes the event, after which ToJson gives the text to sign and post. Counts per
 * id exist on three levels: this record, today and ever, of which the last two live in the
 * persistent counters.
 */
#include "services/analysis/NimBrelAnalysisData.h"

#include "services/analysis/AnalysisSdkManager.h"

#include "framework/time/DateTime.h"

#include "engine/core/Guid.h"

#include <algorithm>

namespace Zor {

namespace {

// Whole seconds as decimal text; a count beyond any real one (a damaged file) stops at a bound
// instead of overflowing the conversion.
std::string Decimal(double seconds) {
    // The bound lies well inside int64_t, and the cast cuts the fraction off: 59.9 gives "59".
    constexpr double kBound = 1e15;
    return std::to_string(static_cast<int64_t>(std::clamp(seconds, -kBound, kBound)));
}

} // namespace

// Each key is inserted here because ordered_json keeps insertion order and a later assignment
// leaves a key in its place. A key first set in another method would land at the end and change
// the order of the serialised text.
NimBrelAnalysisData::NimBrelAnalysisData() : _bootTicks(Framework::DateTime::UtcNow().Ticks()) {
    const bool loaded = _sdkData.loadFinish();
    _datas["session_id"] = GenerateSessionId();
    _datas["uuid"] = loaded ? _sdkData.rawData.uuid : std::string();
    _datas["uuid_create_time"] = loaded ? _sdkData.rawData.uuidCreateTime : std::string();
    // Fields that InitData and InitUserInfo supply go out as JSON null until those calls, while
    // the fields filled per event start as empty strings.
    Fill({"channel_id", "game_id", "game_version"}, nullptr);
    Fill({"client_time"}, "");
    Fill({"device_id", "device_model", "user_id", "user_register_time", "user_register_version",
          "user_register_channel_id", "user_register_channel_source"},
         nullptr);
    _datas["category"] = "event";
    _datas["id"] = "";
    _datas["game_data"] = nlohmann::ordered_json::object();
    Fill({"login_duration", "login_daily_times", "login_total_times", "total_duration", "daily_duration", "id_times",
          "id_daily_times", "id_total_times"},
         "");
}

void NimBrelAnalysisData::Fill(std::initializer_list<const char*> keys, const nlohmann::ordered_json& value) {
    for (const char* key : keys) {
        _datas[key] = value;
    }
}

void NimBrelAnalysisData::InitData(const std::string& channeName, const std::string& gameId,
                                   const std::string& gameVersion, const std::string& deviceId,
                                   nlohmann::ordered_json deviceModel, const std::string& appsercet) {
    // The key stays out of _datas, so it never appears in the text of ToJson.
    _appsercet = appsercet;
    _datas["channel_id"] = channeName;
    _datas["game_id"] = gameId;
    _datas["game_version"] = gameVersion;
    _datas["device_id"] = deviceId;
    _datas["device_model"] = std::move(deviceModel);
}

void NimBrelAnalysisData::InitUserInfo(const std::string& userId, const std::string& registerTime,
                                       const std::string& registerChannel, const std::string& registerSource,
                                       const std::string& registerVersion) {
    _datas["user_id"] = userId;
    _datas["user_register_time"] = registerTime;
    _datas["user_register_channel_id"] = registerChannel;
    _datas["user_register_channel_source"] = registerSource;
    _datas["user_register_version"] = registerVersion;
}

double NimBrelAnalysisData::SecondsSinceBoot() const {
    // Subtracting as integers first keeps the precision of the ticks, since a double cannot hold
    // every large tick count exactly.
    const int64_t ticks = Framework::DateTime::UtcNow().Ticks() - _bootTicks;
    return static_cast<double>(ticks) / Framework::DateTime::TicksPerSecond;
}

void NimBrelAnalysisData::RefreshEventTime(const std::string& eventId) {
    if (!_sdkData.loadFinish()) {
        return;
    }
    SDKRawData& raw = _sdkData.rawData;
    _sdkData.CheckTime();
    // Indexing a map with a new id inserts a zero count to increase. The life and daily counts
    // belong to the saved data; _per_times is only in memory, so id_times starts over with each
    // new record.
    _datas["id_total_times"] = std::to_string(AnalysisSdkUserData::Increase(raw.lifeEventCnt[eventId]));
    _datas["id_daily_times"] = std::to_string(AnalysisSdkUserData::Increase(raw.dailyEventCnt[eventId]));
    _datas["id_times"] = std::to_string(AnalysisSdkUserData::Increase(_per_times[eventId]));
    // A clock set back counts no time, rather than taking time off today's total.
    const double elapsed = std::max(SecondsSinceBoot(), _lastDtTime);
    _datas["login_duration"] = Decimal(elapsed);
    // Only the time since the previous event is added: events at 10 and 25 seconds add 10 and 15.
    // If the clock then shows 20, elapsed stays 25 and nothing is added. The sum keeps its
    // fractions; only the text in the record is cut to whole seconds.
    raw.dayOnlineTime += elapsed - _lastDtTime;
    _lastDtTime = elapsed;
    _datas["daily_duration"] = Decimal(raw.dayOnlineTime);
    _datas["login_daily_times"] = std::to_string(raw.dayLoginTimes);
    _datas["login_total_times"] = std::to_string(raw.totalLoginTimes);
    _datas["client_time"] = AnalysisSdkManager::GetISOTimeNow();
    _sdkData.Save();
}

void NimBrelAnalysisData::SetEventData(std::string_view category, const std::string& eventId,
                                       const EventValues* param) {
    // When the counters did not load, this leaves the time and count fields as they were, and the
    // event is still described below.
    RefreshEventTime(eventId);
    _datas["id"] = eventId;
    _datas["category"] = std::string(category);
    // A new object for each event keeps values of the previous one out, and a null param gives an
    // empty object rather than JSON null.
    nlohmann::ordered_json gameData = nlohmann::ordered_json::object();
    if (param) {
        for (const auto& [key, value] : *param) {
            gameData[key] = value;
        }
    }
    _datas["game_data"] = std::move(gameData);
}

std::string NimBrelAnalysisData::ToJson() const {
    return _datas.dump();
}

std::string NimBrelAnalysisData::GenerateSessionId() {
    return engine::Guid::NewGuid().ToHex();
}

} // namespace Zor
