/*
 * Turns JSON into keyframed curves and samples them at a given time. Decode parses the bytes and
 * hands the object to FromJson, which also serves callers that already hold parsed JSON; ReadCurve
 * and ReadKey build the curves below it. At playback a caller first maps its running time through
 * WrapTime, then passes the result to Evaluate on each curve. Evaluate relies on keys in ascending
 * time, an order that ReadCurve establishes and that code filling keys by hand must keep.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/assets/AssetJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, CurveProperty>, 5> kProperties = {{
    {"position", CurveProperty::Position},
    {"rotation", CurveProperty::Rotation},
    {"scale", CurveProperty::Scale},
    {"alpha", CurveProperty::Alpha},
    {"active", CurveProperty::Active},
}};

// [time, value], the value a number, true or false, or three numbers.
bool ReadKey(const nlohmann::json& json, Keyframe& key) {
    if (!json.is_array() || json.size() != 2) {
        return false;
    }
    std::optional<float> time = AssetJson::Float(json[0]);
    if (!time) {
        return false;
    }
    key.time = *time;
    const nlohmann::json& value = json[1];
    // A switch is stored as 1 or 0 in x, so true becomes (1, 0, 0) and shares the storage of
    // numeric keys.
    if (value.is_boolean()) {
        key.value = glm::vec3(value.get<bool>() ? 1.0f : 0.0f, 0, 0);
        return true;
    }
    if (std::optional<float> number = AssetJson::Float(value)) {
        key.value = glm::vec3(*number, 0, 0);
        return true;
    }
    return AssetJson::Floats(value, &key.value[0], 3);
}

// One curve of the list; null after an error line when its property is unknown.
std::optional<AnimationCurve> ReadCurve(const nlohmann::json& entry, AssetJson& reader) {
    AnimationCurve curve;
    curve.path = reader.String(entry, "path");
    const std::string property = reader.String(entry, "property");
    auto known = std::find_if(kProperties.begin(), kProperties.end(),
                              [&](const auto& row) { return row.first == property; });
    if (known == kProperties.end()) {
        reader.Report("property", "names no curve property: '" + property + "'");
        return std::nullopt;
    }
    curve.property = known->second;
    const nlohmann::json& keys = reader.List(entry, "keys");
    for (const nlohmann::json& key : keys) {
        Keyframe keyframe;
        if (ReadKey(key, keyframe)) {
            curve.keys.push_back(keyframe);
        } else {
            reader.Report("keys", "a key must be [time, value]");
        }
    }
    // Evaluate searches by time, so the keys must ascend. The stable sort keeps keys of equal time
    // in file order, which lets two keys at one time form a jump.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return curve;
}

} // namespace

glm::vec3 AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return glm::vec3(0.0f);
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    // Finds the first key later than time, so a.time <= time < b.time; the early returns above
    // ensure that both neighbours exist. With values 0 at 0 s and 10 at 2 s, time 0.5 gives t =
    // 0.25 and the result 2.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // A switch has no halfway value, so it holds the earlier key until the next one is reached.
    if (property == CurveProperty::Active) {
        return a.value;
    }
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * t;
}

float AnimationClip::WrapTime(float time) const {
    if (length <= 0) {
        return 0;
    }
    if (loop) {
        // fmod keeps the sign of time, so a negative remainder is moved up by one length: with
        // length 2, 5 becomes 1 and -0.5 becomes 1.5.
        float wrapped = std::fmod(time, length);
        return wrapped < 0 ? wrapped + length : wrapped;
    }
    return std::clamp(time, 0.0f, length);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, AssetJson& reader) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = reader.String(json, "name");
    clip->length = reader.Number(json, "length", 1.0f);
    clip->loop = reader.Bool(json, "loop", false);
    const nlohmann::json& curves = reader.List(json, "curves");
    for (size_t i = 0; i < curves.size(); ++i) {
        if (!reader.IsObject(curves[i], "curves", i)) {
            continue;
        }
        AssetJson::Scope scope(reader, "curves", i);
        if (std::optional<AnimationCurve> curve = ReadCurve(curves[i], reader)) {
            clip->curves.push_back(std::move(*curve));
        }
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Decode(const std::string& path, std::string_view bytes) {
    AssetJson reader("Animation " + path);
    std::optional<nlohmann::json> json = reader.ParseObject(bytes);
    if (!json) {
        return nullptr;
    }
    auto clip = reader.Guard([&] { return FromJson(*json, reader); });
    if (clip && clip->name.empty()) {
        clip->name = path;
    }
    return clip;
}

} // namespace engine
