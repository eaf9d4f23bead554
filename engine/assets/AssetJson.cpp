/*
 * Turns untrusted JSON values into typed fields with one error policy. The typed getters look a
 * key up through Find: an absent key gives the fallback quietly, while a value of the wrong type
 * goes through Fail, which logs and marks the read failed. That flag silences later field errors,
 * yet the getters go on returning usable values, so a decoder can run to its end and check once.
 * Scope keeps the path that error lines name.
 */
#include "engine/assets/AssetJson.h"

#include "engine/core/JsonInteger.h"
#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace engine {

std::optional<nlohmann::json> AssetJson::Parse(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& failure) {
        error = std::string("is not valid JSON: ") + failure.what();
        return std::nullopt;
    }
}

// Checks the range as a double before narrowing, since converting a value beyond the float range
// is undefined. 1e39 is refused, while 0.1 passes and is rounded to the nearest float.
std::optional<float> AssetJson::Float(const nlohmann::json& number) {
    if (!number.is_number()) {
        return std::nullopt;
    }
    const double value = number.get<double>();
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

// `out` needs room for `count` floats. It is filled as the items are read, so [1, 2, "x"] with a
// count of 3 returns false after changing the first two.
bool AssetJson::Floats(const nlohmann::json& list, float* out, size_t count) {
    if (!list.is_array() || list.size() != count) {
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        std::optional<float> value = Float(list[i]);
        if (!value) {
            return false;
        }
        out[i] = *value;
    }
    return true;
}

std::optional<nlohmann::json> AssetJson::ParseObject(std::string_view text) {
    std::string error;
    std::optional<nlohmann::json> json = Parse(text, error);
    if (!json) {
        Log::Error(asset_ + " " + error);
        failed_ = true;
        return std::nullopt;
    }
    if (!json->is_object()) {
        Log::Error(asset_ + " is not a JSON object");
        failed_ = true;
        return std::nullopt;
    }
    return json;
}

// The pointer leads into `object` and is valid only as long as that is. A key holding JSON null
// counts as present, so the getters treat it as a wrong type, not as absent.
const nlohmann::json* AssetJson::Find(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

bool AssetJson::Bool(const nlohmann::json& object, std::string_view key, bool fallback) {
    const nlohmann::json* value = Find(object, key);
    if (!value) {
        return fallback;
    }
    if (!value->is_boolean()) {
        Fail(key, "needs true or false");
        return fallback;
    }
    return value->get<bool>();
}

int AssetJson::Int(const nlohmann::json& object, std::string_view key, int fallback) {
    const nlohmann::json* value = Find(object, key);
    if (!value) {
        return fallback;
    }
    const std::optional<int> number = JsonInteger<int>(*value);
    if (!number) {
        Fail(key, "needs a whole number that an int holds");
        return fallback;
    }
    return *number;
}

float AssetJson::Number(const nlohmann::json& object, std::string_view key, float fallback) {
    const nlohmann::json* value = Find(object, key);
    if (!value) {
        return fallback;
    }
    std::optional<float> number = Float(*value);
    if (!number) {
        Fail(key, "needs a number that a float holds");
        return fallback;
    }
    return *number;
}

std::string AssetJson::String(const nlohmann::json& object, std::string_view key, std::string fallback) {
    const nlohmann::json* value = Find(object, key);
    if (!value) {
        return fallback;
    }
    if (!value->is_string()) {
        Fail(key, "needs a string");
        return fallback;
    }
    return value->get<std::string>();
}

const nlohmann::json& AssetJson::List(const nlohmann::json& object, std::string_view key) {
    // Static, so the reference returned for an absent or wrong list outlives the call.
    static const nlohmann::json kEmpty = nlohmann::json::array();
    const nlohmann::json* value = Find(object, key);
    if (!value) {
        return kEmpty;
    }
    if (!value->is_array()) {
        Fail(key, "needs a list");
        return kEmpty;
    }
    return *value;
}

bool AssetJson::IsObject(const nlohmann::json& value, std::string_view key, size_t index) {
    if (value.is_object()) {
        return true;
    }
    Fail(std::string(key) + "[" + std::to_string(index) + "]", "needs an object");
    return false;
}

// The outer length is saved before the part grows. Inside "states[2]", key "curves" and index 0
// make "states[2].curves[0]" with 9 saved.
AssetJson::Scope::Scope(AssetJson& json, std::string_view key, size_t index)
    : json_(json), outerLength_(json.part_.size()) {
    json_.part_ = json_.FieldName(key) + "[" + std::to_string(index) + "]";
}

AssetJson::Scope::~Scope() {
    // The outer part is a prefix of the current one, so cutting back to its length restores it.
    // This holds only when nested scopes end in reverse order.
    json_.part_.resize(outerLength_);
}

// An empty key names the current part itself, or nothing at the top of the asset.
std::string AssetJson::FieldName(std::string_view key) const {
    if (part_.empty()) {
        return std::string(key);
    }
    return key.empty() ? part_ : part_ + "." + std::string(key);
}

void AssetJson::Report(std::string_view key, std::string_view reason) {
    if (failed_) {
        return;
    }
    const std::string field = FieldName(key);
    Log::Error(asset_ + (field.empty() ? std::string(":") : ": field '" + field + "'") + " " +
               std::string(reason));
}

void AssetJson::Fail(std::string_view key, std::string_view reason) {
    // Reported before the flag is set, because Report stays silent once the read has failed.
    Report(key, reason);
    failed_ = true;
}

} // namespace engine
