#pragma once

#include "fighters/role/Role.h"

#include "engine/assets/Assets.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Instantiate.h"

#include "bench/support/ShippedArena.h"

#include <algorithm>
#include <glm/vec3.hpp>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// The shipped fighter template, as the arena's fighters are made from it.
inline constexpr const char* kFighterTemplate = "Assets/ABData/Prefabs/Roles/VuroVir";
// Its source, for a program that reads the template itself.
inline const std::string kFighterTemplateFile =
    std::string(VUROVIR_SOURCE_DIR) + "/content/Assets/ABData/Prefabs/Roles/VuroVir.prefab";
// The template's ground speed, metres a second.
inline constexpr float kFighterWalkSpeed = 10;

// The side of the square platform the fighters stand on, metres: the arena's own, widened so that forty
// walking fighters have room.
inline constexpr float kPlatformSide = 40;

// Where the fighter of that index stands among that many: rows of seven, 5 m apart, the rows 5 m apart,
// centred on the platform a little above the floor. Walking their circles (1.5 m to one side), no two
// fighters meet and every one stays on the platform.
inline glm::vec3 FighterPlace(int index, int count) {
    constexpr int kPerRow = 7;
    constexpr float kGap = 5;
    const int rows = (count + kPerRow - 1) / kPerRow;
    const float row = static_cast<float>(index / kPerRow) - 0.5f * static_cast<float>(rows - 1);
    return {kGap * (static_cast<float>(index % kPerRow) - 3), 0.02f, kGap * row};
}

// The shipped fighter arena with nothing on its platform (no characters, driver, props, items or
// walls), the platform widened, and that many fighters of the shipped template set up at their places, their
// controllers to be stepped by the caller. False when the shipped content is missing.
inline bool BuildFighterRows(const std::string& benchName, float fixedStep, int count,
                             std::vector<Zor::Role*>& fighters) {
    static const char* const kKept[] = {"Main", "Main Camera", "Sun", "Map", "Arena"};
    fighters.clear();
    if (!OpenShippedContent(benchName, fixedStep)) {
        return false;
    }
    std::optional<nlohmann::json> scene = ShippedArenaTree();
    auto prefab = engine::Assets::LoadPrefab(kFighterTemplate);
    if (!scene || !prefab) {
        return false;
    }
    nlohmann::json kept = nlohmann::json::array();
    for (const nlohmann::json& object : (*scene)["objects"]) {
        const std::string name = object.value("name", "");
        if (std::find(std::begin(kKept), std::end(kKept), name) != std::end(kKept)) {
            kept.push_back(object);
        }
    }
    for (nlohmann::json& object : kept) {
        if (object.value("name", "") == "Arena") {
            for (nlohmann::json& part : object["children"]) {
                if (part.value("name", "") == "Platform") {
                    part["components"][0]["size"] = {kPlatformSide, 2, kPlatformSide};
                }
            }
        }
    }
    (*scene)["objects"] = kept;
    if (!BuildArena(*scene)) {
        return false;
    }
    for (const char* wall : {"Arena/WallWest", "Arena/WallNorth"}) {
        if (engine::GameObject* object = engine::GameObject::Find(wall)) {
            object->SetActive(false);
        }
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject* object =
            engine::Instantiate(*prefab, FighterPlace(i, count), glm::quat(1, 0, 0, 0));
        auto* role = object->GetComponent<Zor::Role>();
        if (!role) {
            return false;
        }
        role->Init(Zor::RoleType::MainPlayer, "VuroVir");
        fighters.push_back(role);
    }
    engine::Physics::SyncTransforms();
    return true;
}

} // namespace bench
