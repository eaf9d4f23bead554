#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Object;

// What a read or write of one object tree needs beyond the field values: where errors point, how
// references between objects become paths and back.
class SerialContext {
public:
    // Names the content in error lines.
    std::string file;
    // The object and component now being read, for error lines.
    std::string objectPath;
    std::string componentType;
    std::string field;

    // The tree's root; references inside it are written as paths relative to it.
    GameObject* root = nullptr;
    // In a scene, references are paths from the scene: the first name is a root object's.
    const std::vector<GameObject*>* sceneRoots = nullptr;
    // When set, references to objects outside the tree are kept by identity (copying a live object).
    std::vector<Object*>* externals = nullptr;

    void Error(const std::string& message) const;

    // References resolve after the whole tree exists.
    void Defer(std::function<void()> fixup) { fixups_.push_back(std::move(fixup)); }
    void RunFixups();

    nlohmann::json WriteReference(const GameObject* target) const;
    GameObject* ResolveReference(const nlohmann::json& value) const;
    // The path of an object relative to the root ("" for the root itself).
    static std::string PathFromRoot(const GameObject* root, const GameObject* object);

private:
    std::vector<std::function<void()>> fixups_;
};

} // namespace engine
