#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Zor {

// The persistent counters of the maker's analytics client as its file holds them.
struct SDKRawData {
    // Event id -> times ever sent, in the order the ids first came.
    nlohmann::ordered_map<std::string, int> lifeEventCnt;
    // Event id -> times sent today.
    nlohmann::ordered_map<std::string, int> dailyEventCnt;
    // Seconds online today.
    double dayOnlineTime = 0;
    // Launches today and ever.
    int dayLoginTimes = 0;
    int totalLoginTimes = 0;
    // The day the daily counters belong to, year * 10000 + month * 100 + day; -1 when new.
    int day = -1;
    // The install's analytics id (32 lower-case hexadecimal digits) and when it was made (ISO time).
    std::string uuid;
    std::string uuidCreateTime;

    // The JSON object with the keys in the file's order.
    nlohmann::ordered_json ToJson() const;
    // Throws std::exception when a key is missing or of the wrong type, or a count is no whole
    // number within int.
    static SDKRawData FromJson(const nlohmann::ordered_json& json);
};

} // namespace Zor
