/*
 * Turns JSON nodes into game objects and back. A build goes from Build or BuildScene through
 * BuildNode, which enforces the limits, to BuildObject, which makes the object or loads its
 * prefab, and ApplyNode, which sets values and recurses into children. References are fixed up
 * once the tree stands, then the construction flags are cleared, then the objects wake. One Budget
 * runs through the whole build, and running out of it destroys what was made. Write produces keys
 * that ApplyNode reads, so its result can be built again.
 */
#include "engine/serial/ObjectTree.h"

#include "engine/assets/Assets.h"
#include "engine/core/JsonInteger.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/serial/FieldJson.h"
#include "engine/serial/Fields.h"

namespace engine {

GameObject* ObjectTree::Build(const nlohmann::json& node, Transform* parent, Scene& scene,
                              SerialContext& context, const std::function<void(GameObject&)>& prepare) {
    Budget budget;
    GameObject* root = BuildNode(node, parent, scene, context, {}, budget);
    // A build that ran out can still return a partly made root, which is destroyed here before any
    // fixup or waking.
    if (budget.exhausted) {
        if (root) {
            Runtime::Get().DestroyNow(root);
        }
        ReportExhausted(context);
        return nullptr;
    }
    if (!root) {
        return nullptr;
    }
    // The root exists only now, and relative paths need it. A context that already has a root or a
    // scene's roots keeps its own.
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
    // Holds just the roots made by this call, so a failed build leaves objects already in the
    // scene alone.
    std::vector<GameObject*> roots;
    Budget budget;
    for (const auto& node : *objects) {
        // An unusable node is skipped and the rest still build. The root is stored before the
        // budget check because the node that ran out may have returned a partial object.
        if (GameObject* root = BuildNode(node, nullptr, scene, context, {}, budget)) {
            roots.push_back(root);
        }
        if (budget.exhausted) {
            for (GameObject* built : roots) {
                Runtime::Get().DestroyNow(built);
            }
            ReportExhausted(context);
            return false;
        }
    }
    // Fixups wait for all roots because a reference may lead to a root built later. The two loops
    // below are separate for a like reason: no root wakes while another is still marked as under
    // construction.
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
                                  SerialContext& context, Level level, Budget& budget) {
    if (budget.exhausted) {
        return nullptr;
    }
    // Nodes refused further on count too. Exactly 20000 pass; the 20001st marks the build as
    // exhausted, and the flag stops all later ones.
    if (++budget.objects > kMaxObjectsPerBuild) {
        budget.exhausted = true;
        return nullptr;
    }
    // The root is at level 0, so levels 0 to 127 are built and a node at 128 is dropped with its
    // subtree, while the rest of the build goes on.
    if (level.objects >= kMaxObjectDepth) {
        context.Error("objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                      " levels are left out");
        return nullptr;
    }
    return BuildObject(node, parent, scene, context, level, budget);
}

GameObject* ObjectTree::BuildObject(const nlohmann::json& node, Transform* parent, Scene& scene,
                                    SerialContext& context, Level level, Budget& budget) {
    std::string outerPath = context.objectPath;
    if (!node.is_object()) {
        context.Error("an object must be a JSON object");
        return nullptr;
    }
    GameObject* object = nullptr;
    if (auto prefabPath = node.find("prefab"); prefabPath != node.end()) {
        if (level.prefabs >= kMaxPrefabDepth) {
            context.Error("prefabs nested too deep (a prefab that contains itself?)");
            return nullptr;
        }
        // The shared pointer is held through the recursion below, which reads prefab->root by
        // reference.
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
        // Calls BuildObject rather than BuildNode: the prefab's root takes this node's place, so
        // it adds nothing to the budget or the object depth, just one level of prefab depth.
        object = BuildObject(prefab->root, parent, scene, nested, {level.objects, level.prefabs + 1}, budget);
        if (!object || budget.exhausted) {
            return object;
        }
        nested.root = object;
        // Runs before ApplyNode puts this node's values and children over the prefab, so the
        // prefab's paths are looked up in its own tree alone.
        nested.RunFixups();
    } else {
        std::string name = "GameObject";
        if (auto it = node.find("name"); it != node.end() && it->is_string()) {
            name = it->get<std::string>();
        }
        object = GameObject::Place(std::move(name), scene, parent);
        object->constructing_ = true;
    }
    context.objectPath = outerPath.empty() ? object->name : outerPath + "/" + object->name;
    ApplyNode(node, *object, context, level, budget);
    context.objectPath = outerPath;
    return object;
}

// Sets just the keys present, so a node over a prefab keeps the prefab's other values. Most values
// go straight into private members without setters, as the object is still under construction.
void ObjectTree::ApplyNode(const nlohmann::json& node, GameObject& object, SerialContext& context,
                           Level level, Budget& budget) {
    Transform& transform = *object.transform();
    const nlohmann::json* componentsNode = nullptr;
    const nlohmann::json* childrenNode = nullptr;
    // One pass over the node's keys: prefabs are instantiated often, and lookups per key add up.
    for (const auto& [key, value] : node.items()) {
        context.field = key;
        if (key == "name") {
            FieldCodec<std::string>::Read(value, object.name, context);
        } else if (key == "tag") {
            FieldCodec<std::string>::Read(value, object.tag, context);
        } else if (key == "layer") {
            // A number that does not fit an int becomes -1 and ends in the same error as an
            // unknown layer; the object then keeps the layer it had.
            int index = value.is_string() ? LayerMask::NameToLayer(value.get_ref<const std::string&>())
                                          : JsonInteger<int>(value).value_or(-1);
            if (index < 0 || index >= LayerMask::kLayerCount) {
                context.Error("unknown layer " + value.dump());
            } else {
                object.layer_ = index;
            }
        } else if (key == "active") {
            FieldCodec<bool>::Read(value, object.activeSelf_, context);
        } else if (key == "position") {
            FieldCodec<glm::vec3>::Read(value, transform.localPosition_, context);
        } else if (key == "rotation") {
            FieldCodec<glm::quat>::Read(value, transform.localRotation_, context);
        } else if (key == "euler") {
            // The JSON library hands out keys in sorted order, so when a node has both, "rotation"
            // comes after "euler" and wins.
            glm::vec3 euler{0.0f};
            FieldCodec<glm::vec3>::Read(value, euler, context);
            transform.localRotation_ = Transform::Euler(euler);
        } else if (key == "scale") {
            FieldCodec<glm::vec3>::Read(value, transform.localScale_, context);
        } else if (key == "components") {
            // Only remembered here: "children" sorts before "components", yet the children are
            // built after the components.
            componentsNode = &value;
        } else if (key == "children") {
            childrenNode = &value;
        } else if (key != "prefab") {
            context.Error("unknown object field");
        }
    }
    context.field.clear();
    // The local values were written directly, so the transform has to be told that they changed.
    transform.MarkDirty();

    if (componentsNode && componentsNode->is_array()) {
        for (const auto& entry : *componentsNode) {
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
                // Set before attaching, so the component joins the object in its final state. The
                // key is ignored for components that are not Behaviours and for values that are
                // not booleans.
                if (auto* behaviour = dynamic_cast<Behaviour*>(component.get());
                    behaviour && enabled->is_boolean()) {
                    behaviour->enabled_ = enabled->get<bool>();
                }
            }
            Component* raw = component.get();
            object.AttachComponent(std::move(component));
            ReadComponentFields(entry, *raw, context, {"type", "enabled"});
            context.componentType.clear();
        }
    }
    if (childrenNode && childrenNode->is_array()) {
        for (const auto& child : *childrenNode) {
            BuildNode(child, object.transform(), *object.scene(), context, {level.objects + 1, level.prefabs},
                      budget);
        }
    }
}

void ObjectTree::ReportExhausted(const SerialContext& context) {
    context.Error("makes more than " + std::to_string(kMaxObjectsPerBuild) +
                  " objects (prefabs that multiply each other?), so none of them is built");
}

void ObjectTree::FinishConstruction(GameObject& object) {
    object.constructing_ = false;
    for (Transform* child : object.transform()->children()) {
        FinishConstruction(*child->gameObject());
    }
}

// The root must not be null. Objects that came from a prefab are written out in full, with no
// "prefab" key.
nlohmann::json ObjectTree::Write(GameObject* root, SerialContext& context) {
    Transform& transform = *root->transform();
    nlohmann::json node = {
        {"name", root->name},
        {"tag", root->tag},
        {"layer", root->layer()},
        {"active", root->activeSelf()},
        {"position", FieldCodec<glm::vec3>::Write(transform.localPosition(), context)},
        {"rotation", FieldCodec<glm::quat>::Write(transform.localRotation(), context)},
        {"scale", FieldCodec<glm::vec3>::Write(transform.localScale(), context)},
    };
    nlohmann::json components = nlohmann::json::array();
    std::string outerPath = context.objectPath;
    context.objectPath = outerPath.empty() ? root->name : outerPath + "/" + root->name;
    for (const auto& component : root->components()) {
        // The transform is already covered by position, rotation and scale, and a newly placed
        // object has its own.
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
    // With no externals list, references that leave the tree are printed as null.
    SerialContext context;
    context.root = root;
    return Write(root, context).dump(2);
}

} // namespace engine
