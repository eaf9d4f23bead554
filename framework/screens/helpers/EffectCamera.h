#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

namespace Framework {

// The camera that draws the camera-space screens and effects; the last one made is the instance.
class EffectCamera final : public engine::Behaviour {
public:
    static engine::Ref<EffectCamera> instance;
    // The instance's camera, or null while there is none.
    static engine::Camera* CameraOrNull();

    void Awake() override;

    engine::Ref<engine::Camera> camera;
};

} // namespace Framework
