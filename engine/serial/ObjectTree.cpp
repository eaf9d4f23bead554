#include "engine/serial/ObjectTree.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/serial/FieldJson.h"
#include "engine/serial/Fields.h"

namespace engine {

namespace {

// Deep enough for any real nesting of prefabs, shallow enough to stop a prefab that contains itself.
constexpr int kMaxPrefabDepth = 16;

const char* const kNodeKeys[] = {"name",  "tag",        "layer",    "active",  "position", "rotation",
                                 "euler", "scale",      "components", "children", "prefab"};

bool IsNodeKey(const std::string& key) {
    for (const char* known : kNodeKeys) {
        if (key == known) {
            return true;
        }
    }
    return false;
}

template <class T> void ReadValue(const nlohmann::json& node, const char* key, T& value, SerialContext& context) {
    auto it = node.find(key);
    if (it == node.end()) {
        return;
    }
    context.field = key;
    FieldCodec<T>::Read(*it, value, context);
    context.field.clear();
}

} // namespace

GameObject* ObjectTree::Build(const nlohmann::json& node, Transform* parent, Scene& scene, SerialContext& context,
                              const std::function<void(GameObject&)>& prepare) {
    GameObject* root = BuildNode(node, parent, scene, context, 0);
    if (!root) {
        return nullptr;
    }
    if (!context.root && !context.sceneRoots) {
        context.root = root;
    }
    context.RunFixups();
    if (prepare) {
        prepare(*root);
    }
    FinishConstruction(*root);
    root->UpdateActiveInHierarchy();
    return root;
}

bool ObjectTree::BuildScene(const nlohmann::json& sceneJson, Scene& scene, const std::string& file) {
    SerialContext context;
    context.file = file;
    auto objects = sceneJson.is_object() ? sceneJson.find("objects") : sceneJson.end();
    if (!sceneJson.is_object() || objects == sceneJson.end() || !objects->is_array()) {
        context.Error("a scene must be an object with an \"objects\" list");
        return false;
    }
    context.sceneRoots = &scene.GetRootGameObjects();
    std::vector<GameObject*> roots;
    for (const auto& node : *objects) {
        if (GameObject* root = BuildNode(node, nullptr, scene, context, 0)) {
            roots.push_back(root);
        }
    }
    context.RunFixups();
    for (GameObject* root : roots) {
        FinishConstruction(*root);
    }
    for (GameObject* root : roots) {
        root->UpdateActiveInHierarchy();
    }
    return true;
}

GameObject* ObjectTree::BuildNode(const nlohmann::json& node, Transform* parent, Scene& scene,
                                  SerialContext& context, int depth) {
    std::string outerPath = context.objectPath;
    if (!node.is_object()) {
        context.Error("an object must be a JSON object");
        return nullptr;
    }
    GameObject* object = nullptr;
    if (auto prefabPath = node.find("prefab"); prefabPath != node.end()) {
        if (depth >= kMaxPrefabDepth) {
            context.Error("prefabs nested too deep (a prefab that contains itself?)");
            return nullptr;
        }
        std::shared_ptr<const Prefab> prefab =
            prefabPath->is_string() ? Assets::LoadPrefab(prefabPath->get<std::string>()) : nullptr;
        if (!prefab) {
            context.Error("prefab " + prefabPath->dump() + " cannot be loaded");
            return nullptr;
        }
        // The nested prefab's own references are relative to its own root.
        SerialContext nested;
        nested.file = prefab->path;
        nested.externals = context.externals;
        object = BuildNode(prefab->root, parent, scene, nested, depth + 1);
        if (!object) {
            return nullptr;
        }
        nested.root = object;
        nested.RunFixups();
    } else {
        std::string name = "GameObject";
        if (auto it = node.find("name"); it != node.end() && it->is_string()) {
            name = it->get<std::string>();
        }
        std::unique_ptr<GameObject> owned(new GameObject(std::move(name), &scene));
        object = owned.get();
        object->constructing_ = true;
        scene.Adopt(std::move(owned));
        if (parent) {
            object->transform_->parent_ = parent;
            parent->children_.push_back(object->transform_);
        } else {
            scene.AddRoot(object);
        }
    }
    context.objectPath = outerPath.empty() ? object->name : outerPath + "/" + object->name;
    ApplyNode(node, *object, context, depth);
    context.objectPath = outerPath;
    return object;
}

void ObjectTree::ApplyNode(const nlohmann::json& node, GameObject& object, SerialContext& context, int depth) {
    for (const auto& [key, value] : node.items()) {
        if (!IsNodeKey(key)) {
            context.field = key;
            context.Error("unknown object field");
            context.field.clear();
        }
    }
    ReadValue(node, "name", object.name, context);
    ReadValue(node, "tag", object.tag, context);
    if (auto layer = node.find("layer"); layer != node.end()) {
        int index = layer->is_string() ? LayerMask::NameToLayer(layer->get<std::string>())
                                       : (layer->is_number_integer() ? layer->get<int>() : -1);
        if (index < 0 || index >= LayerMask::kLayerCount) {
            context.field = "layer";
            context.Error("unknown layer " + layer->dump());
            context.field.clear();
        } else {
            object.layer_ = index;
        }
    }
    ReadValue(node, "active", object.activeSelf_, context);
    Transform& transform = *object.transform();
    glm::vec3 position = transform.localPosition();
    glm::quat rotation = transform.localRotation();
    glm::vec3 euler{0.0f};
    glm::vec3 scale = transform.localScale();
    ReadValue(node, "position", position, context);
    ReadValue(node, "rotation", rotation, context);
    if (node.contains("euler")) {
        ReadValue(node, "euler", euler, context);
        rotation = Transform::Euler(euler);
    }
    ReadValue(node, "scale", scale, context);
    transform.localPosition_ = position;
    transform.localRotation_ = rotation;
    transform.localScale_ = scale;
    transform.MarkDirty();

    if (auto components = node.find("components"); components != node.end() && components->is_array()) {
        for (const auto& entry : *components) {
            auto type = entry.is_object() ? entry.find("type") : entry.end();
            if (type == entry.end() || !type->is_string()) {
                context.Error("a component needs a \"type\" name");
                continue;
            }
            std::string typeName = type->get<std::string>();
            context.componentType = typeName;
            std::unique_ptr<Component> component = ComponentRegistry::Create(typeName);
            if (!component) {
                context.Error("unknown component type");
                context.componentType.clear();
                continue;
            }
            if (auto enabled = entry.find("enabled"); enabled != entry.end()) {
                if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()); behaviour && enabled->is_boolean()) {
                    behaviour->enabled_ = enabled->get<bool>();
                }
            }
            Component* raw = component.get();
            object.AttachComponent(std::move(component));
            ReadComponentFields(entry, *raw, context, {"type", "enabled"});
            context.componentType.clear();
        }
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const auto& child : *children) {
            BuildNode(child, object.transform(), *object.scene(), context, depth);
        }
    }
}

void ObjectTree::FinishConstruction(GameObject& object) {
    object.constructing_ = false;
    for (Transform* child : object.transform()->children()) {
        FinishConstruction(*child->gameObject());
    }
}

nlohmann::json ObjectTree::Write(GameObject* root, SerialContext& context) {
    Transform& transform = *root->transform();
    const glm::quat& rotation = transform.localRotation();
    nlohmann::json node = {
        {"name", root->name},
        {"tag", root->tag},
        {"layer", root->layer()},
        {"active", root->activeSelf()},
        {"position", FieldCodec<glm::vec3>::Write(transform.localPosition(), context)},
        {"rotation", nlohmann::json::array({rotation.x, rotation.y, rotation.z, rotation.w})},
        {"scale", FieldCodec<glm::vec3>::Write(transform.localScale(), context)},
    };
    nlohmann::json components = nlohmann::json::array();
    std::string outerPath = context.objectPath;
    context.objectPath = outerPath.empty() ? root->name : outerPath + "/" + root->name;
    for (const auto& component : root->components()) {
        if (component.get() == root->transform()) {
            continue;
        }
        std::string_view typeName = component->TypeName();
        if (typeName.empty()) {
            context.Error("a component of an unregistered type cannot be copied");
            continue;
        }
        nlohmann::json entry = WriteComponentFields(*component, context);
        entry["type"] = std::string(typeName);
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
            entry["enabled"] = behaviour->enabled();
        }
        components.push_back(std::move(entry));
    }
    node["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    for (Transform* child : transform.children()) {
        children.push_back(Write(child->gameObject(), context));
    }
    node["children"] = std::move(children);
    context.objectPath = outerPath;
    return node;
}

std::string ObjectTree::Dump(GameObject* root) {
    SerialContext context;
    context.root = root;
    return Write(root, context).dump(2);
}

} // namespace engine
