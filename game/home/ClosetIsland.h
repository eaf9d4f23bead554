#pragma once

#include "game/home/HomeIsland.h"

namespace Zor {

// The closet island: shown once the cup track has awarded the closet.
class ClosetIsland : public HomeIsland {
public:
    void Awake() override;
    void OnDestroy() override;

    // The closet island of the loaded home scene, or null.
    static inline engine::Ref<ClosetIsland> instance;

    // The reveal after the closet was claimed: the closet rises and the camera visits for 3 s.
    void Show();
};

} // namespace Zor
