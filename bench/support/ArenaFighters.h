#pragma once

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <span>
#include <string>

namespace bench {

// A character the fighter arena lacks: a copy of one of its own, placed where nothing stands.
struct FighterCopy {
    const char* original;
    const char* name;
    glm::vec3 at;
};

// The object of that name at the top of a scene tree's objects; null when there is none.
inline nlohmann::json* FindByName(nlohmann::json& objects, const std::string& name) {
    for (nlohmann::json& object : objects) {
        if (object.value("name", "") == name) {
            return &object;
        }
    }
    return nullptr;
}

// The fighter arena's test driver's list of characters; null when the arena has no driver.
inline nlohmann::json* DriverRoles(nlohmann::json& tree) {
    nlohmann::json* driver = FindByName(tree["objects"], "RoleTestDriver");
    if (!driver || (*driver)["components"].empty()) {
        return nullptr;
    }
    return &(*driver)["components"][0]["roles"];
}

// Takes the character of that name out of the arena's objects and its driver's list.
inline void RemoveCharacter(nlohmann::json& tree, const std::string& name) {
    nlohmann::json& objects = tree["objects"];
    for (auto it = objects.begin(); it != objects.end();) {
        it = it->value("name", "") == name ? objects.erase(it) : it + 1;
    }
    if (nlohmann::json* roles = DriverRoles(tree)) {
        for (auto it = roles->begin(); it != roles->end();) {
            it = (*it)["role"].value("ref", "") == name ? roles->erase(it) : it + 1;
        }
    }
}

// Adds the copies to the arena's objects and to its driver's list, each entry as its original's;
// false when an original is missing from either.
inline bool AddCopies(nlohmann::json& tree, std::span<const FighterCopy> copies) {
    nlohmann::json& objects = tree["objects"];
    nlohmann::json* roles = DriverRoles(tree);
    if (!roles) {
        return false;
    }
    for (const FighterCopy& copy : copies) {
        const nlohmann::json* original = FindByName(objects, copy.original);
        auto entry = std::find_if(roles->begin(), roles->end(), [&copy](const nlohmann::json& e) {
            return e["role"].value("ref", "") == copy.original;
        });
        if (!original || entry == roles->end()) {
            return false;
        }
        nlohmann::json object = *original;
        object["name"] = copy.name;
        object["position"] = {copy.at.x, copy.at.y, copy.at.z};
        objects.push_back(object);
        nlohmann::json copied = *entry;
        copied["role"]["ref"] = copy.name;
        roles->push_back(copied);
    }
    return true;
}

} // namespace bench
