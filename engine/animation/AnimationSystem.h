#pragma once

#include "engine/scene/System.h"

namespace engine {

// Steps every enabled animator and legacy animation after LateUpdate, each by scaled or real time
// as its update mode asks.
class AnimationSystem final : public System {
public:
    static AnimationSystem& Get();
    void OnLateFrame() override;
};

} // namespace engine
