/*
 * Copies a prefab or a live object by building a new tree from JSON. A prefab hands over its
 * stored tree, while a live object is first written out with ObjectTree::Write. Both paths meet in
 * BuildCopy, which picks the scene and has ObjectTree::Build make and wake the copy. A counter
 * shared by all copies stops runaway nesting.
 */
#include "engine/serial/Instantiate.h"

#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/ObjectTree.h"

#include <optional>
#include <string>

namespace engine {

namespace {

struct Placement {
    glm::vec3 position;
    glm::quat rotation;
};

// Copies being built right now: a component that makes a copy while it wakes may wake in that copy
// again (a template that makes itself), which would recurse until the stack runs out.
int copiesUnderway = 0;

GameObject* BuildCopy(const nlohmann::json& tree, const std::string& file, Transform* parent,
                      std::vector<Object*>* externals, const std::optional<Placement>& placement) {
    // The check comes before the increment, so a refused call leaves the count alone: with 16
    // copies underway the next is refused and the count stays at 16.
    if (copiesUnderway >= ObjectTree::kMaxPrefabDepth) {
        Log::Error("Instantiate " + file + ": copies made while copies wake nest deeper than " +
                   std::to_string(ObjectTree::kMaxPrefabDepth) + " (a template that makes itself?); none is made");
        return nullptr;
    }
    ++copiesUnderway;
    // Counts down on every way out of the function, after Build has woken the copy, so copies made
    // during waking count as nested.
    struct Underway {
        ~Underway() { --copiesUnderway; }
    } underway;
    SerialContext context;
    context.file = file;
    context.externals = externals;
    Scene& scene = parent ? *parent->gameObject()->scene() : Runtime::Get().activeScene();
    return ObjectTree::Build(tree, parent, scene, context, [&placement](GameObject& root) {
        root.name += "(Clone)";
        if (placement) {
            root.transform()->SetPositionAndRotation(placement->position, placement->rotation);
        }
    });
}

GameObject* CopyLive(GameObject* original, Transform* parent, const std::optional<Placement>& placement) {
    if (!original) {
        return nullptr;
    }
    std::vector<Object*> externals;
    SerialContext writeContext;
    writeContext.root = original;
    writeContext.externals = &externals;
    // The snapshot is complete before building starts, so a copy placed under its own original
    // does not copy itself. The externals must outlive the build, since "external" entries are
    // indexes into them.
    nlohmann::json tree = ObjectTree::Write(original, writeContext);
    return BuildCopy(tree, original->name, parent, &externals, placement);
}

} // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return BuildCopy(prefab.root, prefab.path, parent, nullptr, std::nullopt);
}

GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return BuildCopy(prefab.root, prefab.path, parent, nullptr, Placement{position, rotation});
}

GameObject* Instantiate(GameObject* original, Transform* parent) {
    return CopyLive(original, parent, std::nullopt);
}

GameObject* Instantiate(GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return CopyLive(original, parent, Placement{position, rotation});
}

} // namespace engine
