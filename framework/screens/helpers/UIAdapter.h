#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {
class Canvas;
class CanvasScaler;
} // namespace engine

namespace Framework {

class UICanvasHelper;

// The canvas adapter the screen framework puts on every screen object: its drawing depth, render
// mode and reference resolution.
class UIAdapter final : public engine::Behaviour {
public:
    void Awake() override;
    void Start() override;

    void SetDepth(int depth);
    // 0 over the screen, 1 camera space, 2 world.
    void SetRenderMode(int mode);
    void SetReSolution(glm::vec2 resolution);

    engine::Ref<engine::CanvasScaler> _canvasScaler;
    engine::Ref<UICanvasHelper> _canvasHelper;
    engine::Ref<engine::Canvas> _canvas;
};

} // namespace Framework
