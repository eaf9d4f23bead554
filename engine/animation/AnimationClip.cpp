#include "engine/animation/AnimationClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, CurveProperty>, 5> kProperties = {{
    {"position", CurveProperty::Position},
    {"rotation", CurveProperty::Rotation},
    {"scale", CurveProperty::Scale},
    {"alpha", CurveProperty::Alpha},
    {"active", CurveProperty::Active},
}};

bool ReadKey(const nlohmann::json& json, Keyframe& key) {
    if (!json.is_array() || json.size() != 2 || !json[0].is_number()) {
        return false;
    }
    key.time = json[0].get<float>();
    const nlohmann::json& value = json[1];
    if (value.is_number() || value.is_boolean()) {
        key.value =
            glm::vec3(value.is_boolean() ? (value.get<bool>() ? 1.0f : 0.0f) : value.get<float>(), 0, 0);
        return true;
    }
    if (value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() &&
        value[2].is_number()) {
        key.value = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
        return true;
    }
    return false;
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
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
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
        float wrapped = std::fmod(time, length);
        return wrapped < 0 ? wrapped + length : wrapped;
    }
    return std::clamp(time, 0.0f, length);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, const std::string& where) {
    if (!json.is_object()) {
        Log::Error("Animation " + where + " is not a JSON object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = json.value("name", std::string());
    clip->length = json.value("length", 1.0f);
    clip->loop = json.value("loop", false);
    const nlohmann::json& curves = json.contains("curves") ? json["curves"] : nlohmann::json::array();
    for (const auto& entry : curves) {
        AnimationCurve curve;
        curve.path = entry.value("path", std::string());
        std::string property = entry.value("property", std::string());
        auto known = std::find_if(kProperties.begin(), kProperties.end(),
                                  [&](const auto& row) { return row.first == property; });
        if (known == kProperties.end()) {
            Log::Error("Animation " + where + ": unknown curve property '" + property + "'");
            continue;
        }
        curve.property = known->second;
        for (const auto& key : entry.value("keys", nlohmann::json::array())) {
            Keyframe keyframe;
            if (ReadKey(key, keyframe)) {
                curve.keys.push_back(keyframe);
            } else {
                Log::Error("Animation " + where + ": a key must be [time, value]");
            }
        }
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
        clip->curves.push_back(std::move(curve));
    }
    return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::Decode(const std::string& path, std::string_view bytes) {
    nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    auto clip = FromJson(json, path);
    if (clip && clip->name.empty()) {
        clip->name = path;
    }
    return clip;
}

} // namespace engine
