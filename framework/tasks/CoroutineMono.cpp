/*
 * Forwards a task to the engine's StartCoroutine on this component, handing it over by move.
 */
#include "framework/tasks/CoroutineMono.h"

#include "engine/scene/ComponentRegistry.h"

namespace Framework {

engine::Coroutine CoroutineMono::DoCoroutine(engine::Task routine) {
    return StartCoroutine(std::move(routine));
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::CoroutineMono)
