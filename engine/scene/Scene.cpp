/*
 * Keeps the objects a scene owns and its list of roots. Ownership sits in objects_, whose order is
 * not kept, while roots_ holds plain pointers in a chosen order.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

Scene::~Scene() = default;

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    object->storageIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    size_t index = object->storageIndex_;
    std::unique_ptr<GameObject> released = std::move(objects_[index]);
    // The last object fills the gap: releasing slot 1 of 4 moves slot 3 there, so its stored index
    // must change too.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->storageIndex_ = index;
    }
    objects_.pop_back();
    RemoveRoot(object);
    released->scene_ = nullptr;
    return released;
}

void Scene::AddRoot(GameObject* object, int index) {
    // An index of -1 or one past the end appends.
    if (index < 0 || index > static_cast<int>(roots_.size())) {
        roots_.push_back(object);
    } else {
        roots_.insert(roots_.begin() + index, object);
    }
}

void Scene::RemoveRoot(GameObject* object) {
    auto it = std::find(roots_.begin(), roots_.end(), object);
    if (it != roots_.end()) {
        roots_.erase(it);
    }
}

} // namespace engine
