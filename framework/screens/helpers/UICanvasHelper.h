#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class CanvasScaler;
}

namespace Framework {

// Chooses the canvas scaler's width-or-height match from the screen's aspect ratio, so the reference
// layout either fits inside the screen or fills it.
class UICanvasHelper final : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;

    void Init();

    // 0 (match width) or 1 (match height) for a reference layout on a screen of that pixel size.
    static float ChooseMatch(float referenceWidth, float referenceHeight, float screenWidth,
                             float screenHeight, bool expand);

    engine::Ref<engine::CanvasScaler> _canvasScaler;
    // False: the whole reference layout fits inside the screen; true: it fills the screen.
    bool expand = false;
    bool _init = false;
};

} // namespace Framework
