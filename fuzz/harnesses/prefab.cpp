#include "FuzzSupport.h"

#include "engine/assets/Assets.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/Instantiate.h"

// A prefab, instantiated; every prefab it names is the input itself, so nesting and fan-out are
// reachable from one input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup();
    fuzz::ServeEveryPrefabAs(fuzz::Text(data, size));
    if (std::shared_ptr<const engine::Prefab> prefab =
            engine::Assets::LoadPrefab("Assets/ABData/Prefab/Fuzz")) {
        engine::Instantiate(*prefab);
    }
    fuzz::ResetScene();
    return 0;
}
