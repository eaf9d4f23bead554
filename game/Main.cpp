#include "game/Main.h"

#include "framework/events/EventMgr.h"
#include "framework/screens/UIMgr.h"
#include "framework/resources/ResourceManager.h"
#include "game/MapManager.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Zor {

engine::Ref<Main> Main::Instance;

Main::Main() = default;

Main::~Main() = default;

void Main::Awake() {
    Instance = this;
    // The loader's settings may come with the scene object; without them it runs on its defaults.
    resMng = gameObject()->GetComponent<Framework::ResourceManager>();
    if (!resMng) {
        resMng = gameObject()->AddComponent<Framework::ResourceManager>();
    }
    resMng->Init();
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::Main)
