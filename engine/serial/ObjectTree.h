#pragma once

#include "engine/serial/SerialContext.h"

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
    // Builds the tree under parent (or as a root of the scene) and wakes it; prepare runs on the root
    // just before it wakes. Null when the node is unusable.
    static GameObject* Build(const nlohmann::json& node, Transform* parent, Scene& scene,
                             SerialContext& context, const std::function<void(GameObject&)>& prepare = {});
    // Builds every root of a scene file into the scene; false when the file is not a scene.
    static bool BuildScene(const nlohmann::json& sceneJson, Scene& scene, const std::string& file);
    static nlohmann::json Write(GameObject* root, SerialContext& context);
    static std::string Dump(GameObject* root);

private:
    static GameObject* BuildNode(const nlohmann::json& node, Transform* parent, Scene& scene,
                                 SerialContext& context, int depth);
    static void ApplyNode(const nlohmann::json& node, GameObject& object, SerialContext& context, int depth);
    static void FinishConstruction(GameObject& object);
};

} // namespace engine
