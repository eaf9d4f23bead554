#pragma once

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;

// A scene object: a name, tag, layer, active flag, its transform and its components. Owned by its scene.
class GameObject final : public Object {
public:
    // Creates an object in the active scene (or, with a parent, in the parent's scene).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The first active object with that name in any loaded scene; a name with '/' is a path from a root.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    int layer() const { return layer_; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    template <class T> T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>();
        T* result = component.get();
        AttachComponent(std::move(component));
        return result;
    }
    // Adds a component by its registered type name; null (and an error line) for an unknown name.
    Component* AddComponent(std::string_view typeName);

    template <class T> T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed_) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->destroyed_) {
                out.push_back(typed);
            }
        }
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (Transform* child : transform_->children()) {
            if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        GetComponents(out);
        for (Transform* child : transform_->children()) {
            child->gameObject()->GetComponentsInChildren(out, includeInactive);
        }
    }
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent()) {
            if (T* found = t->gameObject()->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // A descendant (not this object) by name, searched depth first, inactive objects included.
    GameObject* FindInChildren(std::string_view name) const;

    bool isDestroyRequested() const { return destroyRequested_; }

private:
    friend class Transform;
    friend class Runtime;
    friend class Scene;
    friend class ObjectTree;

    GameObject(std::string name, Scene* scene);
    // A new object owned by scene, the last child of parent or else a root, not yet woken.
    static GameObject* Place(std::string name, Scene& scene, Transform* parent);

    void AttachComponent(std::unique_ptr<Component> component);
    void ChangeParent(GameObject* newParent);
    void MoveToScene(Scene* scene);
    int RootIndex() const;
    void SetRootIndex(int index);
    void UpdateActiveInHierarchy();

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    size_t storageIndex_ = 0; // place in the owning scene's storage
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    // Set while a prefab or scene tree is built, so no component wakes before all fields are read.
    bool constructing_ = false;
    bool destroyRequested_ = false;
};

} // namespace engine
