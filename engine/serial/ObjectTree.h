#pragma once

#include "engine/serial/SerialContext.h"

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class GameObject;
class Scene;
class Transform;

// Object trees as JSON: prefabs and scenes are read through it, Instantiate copies through it and the
// debug dump prints it. A node holds name, tag, layer, active, position, rotation (x, y, z, w) or euler,
// scale, components (each with "type", "enabled" and its fields) and children; a node with "prefab"
// instantiates that prefab and applies the node's own values over it.
class ObjectTree {
public:
    // How deep nested prefabs may go, deep enough for any real nesting and shallow enough to stop a
    // prefab that contains itself.
    static constexpr int kMaxPrefabDepth = 16;
    // How deep objects may nest, counted on through nested prefabs; real content stays far shallower.
    static constexpr int kMaxObjectDepth = 128;
    // How many objects one instantiation or scene may make: thousands for the largest real content,
    // and a stop to prefabs that multiply each other.
    static constexpr size_t kMaxObjectsPerBuild = 20000;

    // Builds the tree under parent (or as a root of the scene) and wakes it; prepare runs on the root
    // just before it wakes. Null when the node is unusable or the tree makes too many objects.
    static GameObject* Build(const nlohmann::json& node, Transform* parent, Scene& scene,
                             SerialContext& context, const std::function<void(GameObject&)>& prepare = {});
    // Builds every root of a scene file into the scene; false when the file is not a scene, or when it
    // makes too many objects, which leaves the scene without any of them.
    static bool BuildScene(const nlohmann::json& sceneJson, Scene& scene, const std::string& file);
    static nlohmann::json Write(GameObject* root, SerialContext& context);
    static std::string Dump(GameObject* root);

private:
    // Where a node sits in the build.
    struct Level {
        // Objects above it, through nested prefabs too.
        int objects = 0;
        // Nested prefabs around it.
        int prefabs = 0;
    };
    // The objects one build has made so far, nested prefabs included.
    struct Budget {
        size_t objects = 0;
        // Set once the build passes kMaxObjectsPerBuild: nothing more is read, and the build fails.
        bool exhausted = false;
    };

    // One node of a children or objects list: counted and refused past the limits, else built.
    static GameObject* BuildNode(const nlohmann::json& node, Transform* parent, Scene& scene,
                                 SerialContext& context, Level level, Budget& budget);
    // The object of a node, or of the prefab it names with the node's values applied over it.
    static GameObject* BuildObject(const nlohmann::json& node, Transform* parent, Scene& scene,
                                   SerialContext& context, Level level, Budget& budget);
    static void ApplyNode(const nlohmann::json& node, GameObject& object, SerialContext& context, Level level,
                          Budget& budget);
    static void ReportExhausted(const SerialContext& context);
    static void FinishConstruction(GameObject& object);
};

} // namespace engine
