#pragma once

#include "engine/scene/Behaviour.h"

#include <functional>

namespace Framework {

// Put on every screen object by its controller, which it tells when the object is destroyed for any
// reason (a close, a scene load, other code).
class UIViewLifetime final : public engine::Behaviour {
public:
    void OnDestroy() override;

    std::function<void()> onDestroyed;
};

} // namespace Framework
