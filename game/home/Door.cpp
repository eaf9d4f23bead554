#include "game/home/Door.h"

#include "framework/tasks/CoroutineHelper.h"
#include "game/Const.h"

#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/task/Wait.h"

namespace Zor {

void Door::Awake() {
    gameObject()->SetActive(false);
    Framework::CoroutineHelper::instance().DoFunc(Const::HOME_COROUNTINE, DelayShow());
}

engine::Task Door::DelayShow() {
    // The host outlives the scene: a door unloaded meanwhile reads null and is left alone.
    const engine::Ref<engine::GameObject> door(gameObject());
    co_await engine::WaitForSeconds(kShowDelay);
    if (engine::GameObject* shown = door.get()) {
        shown->SetActive(true);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::Door)
