/*
 * Converts the persistent counters to JSON and back under the same eight keys. Writing takes the
 * values as they are, while reading is strict: one bad field throws and no partly filled result
 * reaches the caller. A key added to one direction must be added to the other, and files without
 * it will then fail to read.
 */
#include "services/analysis/SDKRawData.h"

#include "engine/core/JsonInteger.h"

#include <limits>
#include <stdexcept>

namespace Zor {

nlohmann::ordered_json SDKRawData::ToJson() const {
    // The order of the assignments below is the order of the keys in the output.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["lifeEventCnt"] = lifeEventCnt;
    json["dailyEventCnt"] = dailyEventCnt;
    json["dayOnlineTime"] = dayOnlineTime;
    json["dayLoginTimes"] = dayLoginTimes;
    json["totalLoginTimes"] = totalLoginTimes;
    json["day"] = day;
    json["uuid"] = uuid;
    json["uuidCreateTime"] = uuidCreateTime;
    return json;
}

namespace {

// A whole number that fits an int; a conversion of anything else would be undefined or lossy.
int ReadInt(const nlohmann::ordered_json& value, const char* what) {
    if (const std::optional<int> number = engine::JsonInteger<int>(value)) {
        return *number;
    }
    throw std::runtime_error(std::string(what) + " is not a whole number within range");
}

nlohmann::ordered_map<std::string, int> ReadCounts(const nlohmann::ordered_json& counts, const char* what) {
    // Without this check an array would pass, because items() names its elements "0", "1" and so
    // on, and those would become event ids.
    if (!counts.is_object()) {
        throw std::runtime_error(std::string(what) + " is not an object");
    }
    nlohmann::ordered_map<std::string, int> read;
    for (const auto& [eventId, count] : counts.items()) {
        read[eventId] = ReadInt(count, what);
    }
    return read;
}

} // namespace

SDKRawData SDKRawData::FromJson(const nlohmann::ordered_json& json) {
    // The defaults of the struct never stand in for a missing key, since at() throws for it.
    SDKRawData raw;
    raw.lifeEventCnt = ReadCounts(json.at("lifeEventCnt"), "lifeEventCnt");
    raw.dailyEventCnt = ReadCounts(json.at("dailyEventCnt"), "dailyEventCnt");
    raw.dayOnlineTime = json.at("dayOnlineTime").get<double>();
    raw.dayLoginTimes = ReadInt(json.at("dayLoginTimes"), "dayLoginTimes");
    raw.totalLoginTimes = ReadInt(json.at("totalLoginTimes"), "totalLoginTimes");
    raw.day = ReadInt(json.at("day"), "day");
    raw.uuid = json.at("uuid").get<std::string>();
    raw.uuidCreateTime = json.at("uuidCreateTime").get<std::string>();
    return raw;
}

} // namespace Zor
