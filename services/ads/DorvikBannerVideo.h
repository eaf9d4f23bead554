#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace Zor {

// The banner on the persistent scene object "DorvikBannerVideo": one placement on screen at a time; a
// forced request replaces it, an unforced one only shows a banner when none is showing.
class DorvikBannerVideo : public engine::Behaviour {
public:
    static constexpr const char* kObjectName = "DorvikBannerVideo";

    static DorvikBannerVideo* Create();

    void ShowAds(const std::string& positionName, bool forceChange);
    void UpdateAds(const std::string& positionName);
    void HideAds();
    void OnUpdate(float) {}

    // A banner was requested and not hidden since.
    bool isShowing = false;
};

} // namespace Zor
