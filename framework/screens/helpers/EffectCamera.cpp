/*
 * Makes the engine camera of the most recently woken EffectCamera reachable without a reference to
 * its object.
 */
#include "framework/screens/helpers/EffectCamera.h"

#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Framework {

engine::Ref<EffectCamera> EffectCamera::instance;

engine::Camera* EffectCamera::CameraOrNull() {
    const EffectCamera* effect = instance.get();
    return effect ? effect->camera.get() : nullptr;
}

void EffectCamera::Awake() {
    instance = this;
    // Null when the object has no Camera component; CameraOrNull then returns null too, even
    // though an instance exists.
    camera = gameObject()->GetComponent<engine::Camera>();
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::EffectCamera)
