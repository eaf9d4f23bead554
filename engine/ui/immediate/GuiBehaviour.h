#pragma once

#include "engine/scene/Behaviour.h"

namespace engine {

// A behaviour with developer controls. While it is active and enabled it gets a GUI pass once a frame,
// after the components' late step, in the order the GUI behaviours were enabled; the GUI controls may
// be called only from OnGUI. A subclass that overrides OnEnable or OnDisable calls these as well.
class GuiBehaviour : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;

    virtual void OnGUI() = 0;
};

} // namespace engine
