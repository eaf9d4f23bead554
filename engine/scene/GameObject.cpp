/*
 * Builds scene objects, finds them, and keeps parent links, scene ownership and active state in
 * step. A scene owns its objects, while parents and children refer to each other through plain
 * transform pointers. activeInHierarchy_ follows from an object's own switch and its parent's
 * state, so Create, SetActive and ChangeParent first change links or flags and then call
 * UpdateActiveInHierarchy, which tells the runtime. Find and FindWithTag return active objects
 * only; FindInChildren returns inactive ones too.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string objectName, Scene* owner) : name(std::move(objectName)), scene_(owner) {
    auto transform = std::make_unique<Transform>();
    transform_ = transform.get();
    // The transform is wired by hand rather than through AttachComponent. It is the first entry in
    // components_ and counts as awoken from the start.
    transform_->gameObject_ = this;
    transform_->awoken_ = true;
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string objectName, Transform* parent) {
    Scene& scene = parent ? *parent->gameObject()->scene() : Runtime::Get().activeScene();
    GameObject* result = Place(std::move(objectName), scene, parent);
    result->UpdateActiveInHierarchy();
    return result;
}

// Links the object into its scene and parent without activating it; the caller runs
// UpdateActiveInHierarchy afterwards, as Create does.
GameObject* GameObject::Place(std::string objectName, Scene& scene, Transform* parent) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(objectName), &scene));
    GameObject* result = object.get();
    scene.Adopt(std::move(object));
    if (parent) {
        result->transform_->parent_ = parent;
        parent->children_.push_back(result->transform_);
    } else {
        scene.AddRoot(result);
    }
    return result;
}

namespace {

GameObject* FindByPathUnder(const std::vector<GameObject*>& roots, std::string_view path) {
    size_t slash = path.find('/');
    // "A/B/C" looks for a root "A" and passes "B/C" on. With no slash the whole path is the root's
    // name.
    std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->name != rootName) {
            continue;
        }
        Transform* found = slash == std::string_view::npos ? root->transform()
                                                           : root->transform()->Find(path.substr(slash + 1));
        // An inactive match doesn't end the search, since another root of the same name may lead
        // to an active one.
        if (found && found->gameObject()->activeInHierarchy()) {
            return found->gameObject();
        }
    }
    return nullptr;
}

template <class Predicate> GameObject* FindActive(Transform* transform, const Predicate& matches) {
    GameObject* object = transform->gameObject();
    // Nothing below an inactive object is active, so the whole branch is skipped.
    if (!object->activeInHierarchy()) {
        return nullptr;
    }
    if (matches(*object)) {
        return object;
    }
    for (Transform* child : transform->children()) {
        if (GameObject* found = FindActive(child, matches)) {
            return found;
        }
    }
    return nullptr;
}

template <class Predicate> GameObject* FindInLoadedScenes(const Predicate& matches) {
    for (Scene* scene : Runtime::Get().loadedScenes()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            if (GameObject* found = FindActive(root->transform(), matches)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        // "/A" finds only a root called "A", whereas plain "A" matches at any depth. The test
        // above has ruled out an empty string, so front() is valid.
        std::string_view path = nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath;
        for (Scene* scene : Runtime::Get().loadedScenes()) {
            if (GameObject* found = FindByPathUnder(scene->GetRootGameObjects(), path)) {
                return found;
            }
        }
        return nullptr;
    }
    return FindInLoadedScenes([nameOrPath](const GameObject& object) { return object.name == nameOrPath; });
}

GameObject* GameObject::FindWithTag(std::string_view wanted) {
    return FindInLoadedScenes([wanted](const GameObject& object) { return object.tag == wanted; });
}

// Searches depth first: a child's whole branch comes before its next sibling. The object itself is
// not considered.
GameObject* GameObject::FindInChildren(std::string_view wanted) const {
    for (Transform* child : transform_->children()) {
        if (child->gameObject()->name == wanted) {
            return child->gameObject();
        }
        if (GameObject* found = child->gameObject()->FindInChildren(wanted)) {
            return found;
        }
    }
    return nullptr;
}

void GameObject::SetLayer(int layer) {
    // A layer out of range is logged and the old one kept.
    if (layer < 0 || layer >= LayerMask::kLayerCount) {
        Log::Error("Layer of '" + name + "' must be 0 to 31, got " + std::to_string(layer));
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    activeSelf_ = active;
    // Under an inactive parent the result stays inactive, so only the switch changes and no
    // callbacks run.
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    Transform* parent = transform_->parent();
    bool active = activeSelf_ && !constructing_ && !destroyRequested_ &&
                  (parent ? parent->gameObject()->activeInHierarchy_ : true);
    // No change here means none below, which ends the recursion. A child that is itself switched
    // off stays inactive when its parent comes on, and its branch isn't walked.
    if (active == activeInHierarchy_) {
        return;
    }
    // Stored before the callbacks, so a nested call compares against the new state. If a callback
    // flips it back, the loop condition ends this walk.
    activeInHierarchy_ = active;
    Runtime& runtime = Runtime::Get();
    // Callbacks may add components or move children; walk by index and over a copy of the children.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_ == active; ++i) {
        Component* component = components_[i].get();
        if (active) {
            runtime.OnComponentActivated(component);
        } else {
            runtime.OnComponentDeactivated(component);
        }
    }
    if (transform_->children().empty()) {
        return;
    }
    std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) {
        // A child that a callback moved elsewhere is skipped. The others work out their state from
        // this object's current one, so they follow a flip made in between.
        if (child->parent() == transform_) {
            child->gameObject()->UpdateActiveInHierarchy();
        }
    }
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Set before activation, so code run by it can already reach the object.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        Runtime::Get().OnComponentActivated(raw);
    }
}

Component* GameObject::AddComponent(std::string_view typeName) {
    std::unique_ptr<Component> component = ComponentRegistry::Create(typeName);
    if (!component) {
        Log::Error("Unknown component type '" + std::string(typeName) + "' on '" + name + "'");
        return nullptr;
    }
    Component* raw = component.get();
    // On an active object, activation has already been run by the time the caller gets the
    // pointer, so values set through it come after that.
    AttachComponent(std::move(component));
    return raw;
}

// newParent must not be this object or one below it, or the hierarchy would form a loop. Null
// makes the object a root of its current scene.
void GameObject::ChangeParent(GameObject* newParent) {
    Transform* oldParent = transform_->parent_;
    if (oldParent) {
        transform_->DetachFromParent();
    } else {
        scene_->RemoveRoot(this);
    }
    if (newParent) {
        // The parent is set before MoveToScene, which would otherwise list the object among the
        // target's roots.
        transform_->parent_ = newParent->transform_;
        newParent->transform_->children_.push_back(transform_);
        if (newParent->scene_ != scene_) {
            MoveToScene(newParent->scene_);
        }
    } else {
        scene_->AddRoot(this);
    }
    // Runs once the links are final, since the new parent may differ from the old in active state.
    UpdateActiveInHierarchy();
}

void GameObject::MoveToScene(Scene* target) {
    if (scene_ != target) {
        std::unique_ptr<GameObject> self = scene_->Release(this);
        target->Adopt(std::move(self));
        if (!transform_->parent_) {
            target->AddRoot(this);
        }
    }
    // Each object is handed from scene to scene on its own, so the descendants have to follow one
    // by one.
    for (Transform* child : transform_->children_) {
        child->gameObject()->MoveToScene(target);
    }
}

int GameObject::RootIndex() const {
    const auto& roots = scene_->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), this);
    // An object that is not a root gets the number of roots, one past the last valid index.
    return static_cast<int>(it - roots.begin());
}

void GameObject::SetRootIndex(int index) {
    // Taken out first, so the index counts positions among the remaining roots. A negative index
    // becomes 0.
    scene_->RemoveRoot(this);
    scene_->AddRoot(this, std::max(index, 0));
}

} // namespace engine
