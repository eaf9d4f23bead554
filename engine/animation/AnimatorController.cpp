#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"

#include <array>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

constexpr std::array<std::pair<std::string_view, AnimatorControllerParameterType>, 4> kTypes = {{
    {"Float", AnimatorControllerParameterType::Float},
    {"Int", AnimatorControllerParameterType::Int},
    {"Bool", AnimatorControllerParameterType::Bool},
    {"Trigger", AnimatorControllerParameterType::Trigger},
}};

constexpr std::array<std::pair<std::string_view, AnimatorConditionMode>, 6> kModes = {{
    {"If", AnimatorConditionMode::If},
    {"IfNot", AnimatorConditionMode::IfNot},
    {"Greater", AnimatorConditionMode::Greater},
    {"Less", AnimatorConditionMode::Less},
    {"Equals", AnimatorConditionMode::Equals},
    {"NotEqual", AnimatorConditionMode::NotEqual},
}};

template <class Table>
auto Lookup(const Table& table, const std::string& name) -> const typename Table::value_type* {
    for (const auto& row : table) {
        if (row.first == name) {
            return &row;
        }
    }
    return nullptr;
}

int StateByName(const AnimatorController& controller, const std::string& name) {
    return controller.FindState(Animator::StringToHash(name));
}

} // namespace

int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorController::animationClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const AnimatorState& state : states) {
        clips.push_back(state.clip);
    }
    return clips;
}

std::shared_ptr<AnimatorController> AnimatorController::Decode(const std::string& path,
                                                               std::string_view bytes) {
    nlohmann::json json = nlohmann::json::parse(bytes, nullptr, false);
    if (!json.is_object() || !json.contains("states") || !json["states"].is_array() ||
        json["states"].empty()) {
        Log::Error("Animator controller " + path + " needs a non-empty \"states\" list");
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    auto complain = [&path](const std::string& what) {
        Log::Error("Animator controller " + path + ": " + what);
    };

    for (const auto& entry : json.value("parameters", nlohmann::json::array())) {
        AnimatorControllerParameter parameter;
        parameter.name = entry.value("name", std::string());
        const auto* type = Lookup(kTypes, entry.value("type", std::string("Float")));
        if (parameter.name.empty() || !type) {
            complain("a parameter needs a name and a type of Float, Int, Bool or Trigger");
            continue;
        }
        parameter.type = type->second;
        const nlohmann::json& value = entry.contains("default") ? entry["default"] : nlohmann::json(0);
        parameter.defaultValue = value.is_boolean() ? (value.get<bool>() ? 1.0f : 0.0f)
                                                    : (value.is_number() ? value.get<float>() : 0.0f);
        controller->parameters.push_back(std::move(parameter));
    }

    for (const auto& entry : json["states"]) {
        AnimatorState state;
        state.name = entry.value("name", std::string());
        if (state.name.empty()) {
            complain("a state needs a name");
            continue;
        }
        state.nameHash = Animator::StringToHash(state.name);
        state.fullPathHash = Animator::StringToHash("Base Layer." + state.name);
        state.speed = entry.value("speed", 1.0f);
        if (entry.contains("clip") && entry["clip"].is_string()) {
            state.clip = Assets::Load<AnimationClip>(entry["clip"].get<std::string>());
        } else {
            state.clip = AnimationClip::FromJson(entry, path + " state " + state.name);
            if (state.clip) {
                state.clip->name = entry.value("clipName", state.name);
            }
        }
        if (!state.clip) {
            state.clip = std::make_shared<AnimationClip>();
            state.clip->name = state.name;
        }
        controller->states.push_back(std::move(state));
    }
    if (controller->states.empty()) {
        return nullptr;
    }
    if (json.contains("defaultState")) {
        controller->defaultState =
            std::max(0, StateByName(*controller, json.value("defaultState", std::string())));
    }

    for (const auto& entry : json.value("transitions", nlohmann::json::array())) {
        AnimatorStateTransition transition;
        std::string from = entry.value("from", std::string("Any"));
        transition.from = from == "Any" ? -1 : StateByName(*controller, from);
        transition.to = StateByName(*controller, entry.value("to", std::string()));
        if (transition.to < 0 || (from != "Any" && transition.from < 0)) {
            complain("a transition names a missing state");
            continue;
        }
        transition.duration = entry.value("duration", 0.0f);
        transition.exitTime = entry.contains("exitTime") && entry["exitTime"].is_number()
                                  ? entry["exitTime"].get<float>()
                                  : -1.0f;
        for (const auto& condition : entry.value("conditions", nlohmann::json::array())) {
            AnimatorCondition parsed;
            parsed.parameter = controller->FindParameter(condition.value("parameter", std::string()));
            const auto* mode = Lookup(kModes, condition.value("mode", std::string("If")));
            if (parsed.parameter < 0 || !mode) {
                complain("a condition names a missing parameter or an unknown mode");
                continue;
            }
            parsed.mode = mode->second;
            parsed.threshold = condition.value("threshold", 0.0f);
            transition.conditions.push_back(parsed);
        }
        controller->transitions.push_back(std::move(transition));
    }
    return controller;
}

} // namespace engine
