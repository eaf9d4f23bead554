/*
 * Builds an animator controller from JSON and answers lookups by name or hash. ReadController
 * reads parameters first, then states, then transitions, because transitions and their conditions
 * are stored as indices into the two earlier lists. Entries that cannot be resolved are reported
 * and left out, while a controller without any state is given up. Animator uses the same indices
 * at run time, so the lists must keep their order once an animator holds the controller.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetJson.h"
#include "engine/assets/Assets.h"

#include <algorithm>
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
        // The match is exact, including upper and lower case; an unknown name gives null and the
        // caller reports it.
        if (row.first == name) {
            return &row;
        }
    }
    return nullptr;
}

int StateByName(const AnimatorController& controller, const std::string& name) {
    // Going through the hash means that both "Idle" and "Base Layer.Idle" find a state named Idle.
    return controller.FindState(Animator::StringToHash(name));
}

// Calls read(item) for each object of the list at key, inside that item's part of the asset; an item
// that is no object fails the read.
template <class Read>
void ForEachObject(const nlohmann::json& json, std::string_view key, AssetJson& reader, Read&& read) {
    const nlohmann::json& list = reader.List(json, key);
    for (size_t i = 0; i < list.size(); ++i) {
        if (reader.IsObject(list[i], key, i)) {
            // The scope lives for one round of the loop, so errors raised inside read are placed
            // at this item.
            AssetJson::Scope scope(reader, key, i);
            read(list[i]);
        }
    }
}

void ReadParameter(const nlohmann::json& entry, AnimatorController& controller, AssetJson& reader) {
    AnimatorControllerParameter parameter;
    parameter.name = reader.String(entry, "name");
    const auto* type = Lookup(kTypes, reader.String(entry, "type", "Float"));
    // A rejected parameter gets no index, so a condition that names it later fails its own lookup
    // too.
    if (parameter.name.empty() || !type) {
        reader.Report({}, "a parameter needs a name and a type of Float, Int, Bool or Trigger");
        return;
    }
    parameter.type = type->second;
    const auto value = entry.find("default");
    // A default may be written as true or false as well as a number. The boolean is handled here
    // first because the reader's Number expects a numeric value.
    parameter.defaultValue = value != entry.end() && value->is_boolean()
                                 ? (value->get<bool>() ? 1.0f : 0.0f)
                                 : reader.Number(entry, "default", 0.0f);
    controller.parameters.push_back(std::move(parameter));
}

void ReadState(const nlohmann::json& entry, AnimatorController& controller, AssetJson& reader) {
    AnimatorState state;
    state.name = reader.String(entry, "name");
    if (state.name.empty()) {
        reader.Report("name", "a state needs a name");
        return;
    }
    state.nameHash = Animator::StringToHash(state.name);
    // Animator calls may name a state with its layer in front, so the hash of that longer form is
    // kept beside the short one.
    state.fullPathHash = Animator::StringToHash("Base Layer." + state.name);
    state.speed = reader.Number(entry, "speed", 1.0f);
    const auto clip = entry.find("clip");
    // A string names a clip asset to load. Otherwise the state's own object doubles as the clip,
    // with length, loop and curves written next to the state's name and speed.
    if (clip != entry.end() && clip->is_string()) {
        state.clip = Assets::Load<AnimationClip>(clip->get<std::string>());
    } else {
        state.clip = AnimationClip::FromJson(entry, reader);
        // FromJson has just taken the clip's name from the state's "name"; "clipName" replaces it
        // when given.
        state.clip->name = reader.String(entry, "clipName", state.name);
    }
    // A clip that did not load is replaced by one without curves and with the default length of 1.
    // The state then still takes time, so an exit time of 0.5 is reached after half a second at
    // speed 1.
    if (!state.clip) {
        state.clip = std::make_shared<AnimationClip>();
        state.clip->name = state.name;
    }
    controller.states.push_back(std::move(state));
}

void ReadTransition(const nlohmann::json& entry, AnimatorController& controller, AssetJson& reader) {
    AnimatorStateTransition transition;
    const std::string from = reader.String(entry, "from", "Any");
    // "Any" is reserved here and is also the default, so a state of that name cannot be picked as
    // a source by its short name.
    transition.from = from == "Any" ? -1 : StateByName(controller, from);
    transition.to = StateByName(controller, reader.String(entry, "to"));
    // -1 means both "any state" and "not found" in from, so the text has to be checked to tell
    // them apart.
    if (transition.to < 0 || (from != "Any" && transition.from < 0)) {
        reader.Report({}, "a transition names a missing state");
        return;
    }
    // The duration is in seconds, not a share of the state's length, and 0 switches at once. The
    // exit time is a share of the length, and its default of -1 means there is none to wait for.
    transition.duration = reader.Number(entry, "duration", 0.0f);
    transition.exitTime = reader.Number(entry, "exitTime", -1.0f);
    ForEachObject(entry, "conditions", reader, [&](const nlohmann::json& condition) {
        AnimatorCondition parsed;
        // Stored as an index into the controller's parameters, which Animator applies to its own
        // list of values; this is why parameters must be read before transitions.
        parsed.parameter = controller.FindParameter(reader.String(condition, "parameter"));
        const auto* mode = Lookup(kModes, reader.String(condition, "mode", "If"));
        if (parsed.parameter < 0 || !mode) {
            reader.Report({}, "a condition names a missing parameter or an unknown mode");
            return;
        }
        parsed.mode = mode->second;
        parsed.threshold = reader.Number(condition, "threshold", 0.0f);
        transition.conditions.push_back(parsed);
    });
    controller.transitions.push_back(std::move(transition));
}

std::shared_ptr<AnimatorController> ReadController(const nlohmann::json& json, AssetJson& reader) {
    auto controller = std::make_shared<AnimatorController>();
    ForEachObject(json, "parameters", reader,
                  [&](const nlohmann::json& entry) { ReadParameter(entry, *controller, reader); });
    ForEachObject(json, "states", reader,
                  [&](const nlohmann::json& entry) { ReadState(entry, *controller, reader); });
    // Later code takes index 0 as the fallback state, so at least one state must exist.
    if (controller->states.empty()) {
        reader.Fail("states", "needs a non-empty list of named states");
        return nullptr;
    }
    if (json.contains("defaultState")) {
        // An unknown name gives -1, which max turns into 0, so the first state becomes the
        // default.
        controller->defaultState = std::max(0, StateByName(*controller, reader.String(json, "defaultState")));
    }
    ForEachObject(json, "transitions", reader,
                  [&](const nlohmann::json& entry) { ReadTransition(entry, *controller, reader); });
    return controller;
}

} // namespace

int AnimatorController::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i) {
        // The first match wins, so of two states with the same name only the earlier can be
        // reached by it.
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
        // One clip per state, in state order; a clip shared by two states appears twice.
        clips.push_back(state.clip);
    }
    return clips;
}

std::shared_ptr<AnimatorController> AnimatorController::Decode(const std::string& path,
                                                               std::string_view bytes) {
    AssetJson reader("Animator controller " + path);
    std::optional<nlohmann::json> json = reader.ParseObject(bytes);
    if (!json) {
        return nullptr;
    }
    // The reading runs inside Guard so that a value of the wrong type gives up the whole asset
    // through the reader.
    return reader.Guard([&] { return ReadController(*json, reader); });
}

} // namespace engine
