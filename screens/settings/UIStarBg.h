#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Zor {

// An endless field of stars behind a screen: its rows of stars (the horizontal layout groups under it)
// drift upward, and a row that leaves the top comes back in at the bottom.
class UIStarBg final : public engine::Behaviour {
public:
    // Local units a row rises each second.
    static constexpr float kSpeed = 30;
    // A row above this local height wraps round by kWrap.
    static constexpr float kTop = 100;
    static constexpr float kWrap = 1600;

    void Start() override;
    void Update() override;

    size_t rowCount() const { return _starContainer.size(); }

private:
    std::vector<engine::Ref<engine::Transform>> _starContainer;
};

} // namespace Zor
