#include "FuzzSupport.h"

#include "engine/navigation/NavMeshSceneBake.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/ObjectTree.h"

#include <nlohmann/json.hpp>

namespace {

constexpr int kGround = 10;
// A 4 m floor with a pillar on it.
const char* const kArena = R"({"objects": [
    {"name": "Floor", "layer": 10, "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [4, 1, 4]}]},
    {"name": "Pillar", "layer": 0, "position": [1, 1, 0], "components": [{"type": "BoxCollider", "size": [0.5, 2, 0.5]}]}]})";
// The bake's time grows with the square of the floor in cells; past this the grid's own limit is what
// a finer cell meets, and the tests hold that.
constexpr float kFinestCell = 0.02f;

} // namespace

// A scene's navigation settings as the content builder reads them from the scene file (the input is
// the settings component's fields as a JSON object), then the bake of a small arena with them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    nlohmann::json fields = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (!fields.is_object()) {
        return 0;
    }
    fields["type"] = "NavMeshSettings";
    nlohmann::json scene = nlohmann::json::parse(kArena);
    scene["objects"].push_back({{"name", "Navigation"}, {"components", nlohmann::json::array({fields})}});
    engine::LayerMask::SetLayerName(kGround, "Ground");
    engine::Scene& active = engine::Runtime::Get().ReplaceActiveScene("Fuzz");
    if (engine::ObjectTree::BuildScene(scene, active, "Scenes/Fuzz.json")) {
        const engine::NavMeshSettings* settings = engine::NavMeshSceneBake::FindSettings(active);
        if (settings && !(settings->build.cellSize < kFinestCell)) {
            engine::NavMeshSceneBake::Bake(active, *settings);
        }
    }
    fuzz::ResetScene();
    engine::PhysicsWorld::Reset();
    engine::LayerMask::ResetNames();
    return 0;
}
