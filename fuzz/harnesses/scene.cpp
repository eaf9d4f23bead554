#include "FuzzSupport.h"

#include "engine/scene/Runtime.h"
#include "engine/serial/ObjectTree.h"

#include <nlohmann/json.hpp>

// A scene file, read the way a scene load reads it; every prefab it names is the input itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    fuzz::ServeEveryPrefabAs(fuzz::Text(data, size));
    nlohmann::json json = nlohmann::json::parse(fuzz::Text(data, size), nullptr, false);
    if (!json.is_discarded()) {
        engine::Scene& scene = engine::Runtime::Get().ReplaceActiveScene("Fuzz");
        engine::ObjectTree::BuildScene(json, scene, "Scenes/Fuzz.json");
    }
    fuzz::ResetScene();
    return 0;
}
