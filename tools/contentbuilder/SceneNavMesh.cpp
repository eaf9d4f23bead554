/*
 * Builds a scene in the engine's global runtime, bakes its navigation mesh and clears the runtime
 * again. Bake goes from a cheap text test to loading layer names, building the scene and looking
 * for its settings. Since the runtime, physics world and layer names are global, a bake wipes
 * whatever they held before.
 */
#include "SceneNavMesh.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshSceneBake.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/ObjectTree.h"

#include <nlohmann/json.hpp>

namespace Tools {

namespace {

// A fresh runtime for one scene's bake, and none of it left behind.
class ScratchRuntime {
public:
    // Resetting at both ends covers the early returns of Bake as well.
    ScratchRuntime() { Reset(); }
    ~ScratchRuntime() { Reset(); }
    ScratchRuntime(const ScratchRuntime&) = delete;
    ScratchRuntime& operator=(const ScratchRuntime&) = delete;

private:
    static void Reset() {
        engine::Runtime::Reset();
        engine::PhysicsWorld::Reset();
        engine::LayerMask::ResetNames();
    }
};

} // namespace

bool SceneNavMesh::Bake(const std::string& sceneName, const std::string& text,
                        std::optional<std::string>& mesh) {
    // Emptied first, so no return path leaves the caller with an earlier scene's mesh.
    mesh.reset();
    // Only a scene that names the settings itself asks for a mesh; the others are not built here.
    if (text.find("\"NavMeshSettings\"") == std::string::npos) {
        return true;
    }
    const ScratchRuntime runtime;
    engine::AssetSource* source = engine::Assets::source();
    // The settings are optional: they are loaded only when a source is set and can read them. This
    // must come before the build, which uses the layer names.
    if (source && source->ReadAsset(kPhysicsSettings)) {
        engine::Physics::LoadSettings(kPhysicsSettings);
    }
    const std::string file = "Scenes/" + sceneName + ".json";
    engine::Scene& scene = engine::Runtime::Get().activeScene();
    if (!engine::ObjectTree::BuildScene(nlohmann::json::parse(text, nullptr, false), scene, file)) {
        engine::Log::Error("content: " + file + ": the scene could not be built to bake its navigation mesh");
        return false;
    }
    const engine::NavMeshSettings* settings = engine::NavMeshSceneBake::FindSettings(scene);
    // The text test can match the name in some other string, so the built scene has the last word.
    if (!settings) {
        return true;
    }
    mesh = engine::NavMeshSceneBake::Bake(scene, *settings);
    if (!mesh) {
        engine::Log::Error("content: " + file + ": its navigation mesh could not be baked");
        return false;
    }
    return true;
}

} // namespace Tools
