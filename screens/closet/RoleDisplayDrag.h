#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

namespace engine {
struct PointerEventData;
}

namespace Zor {

class APRController;

// On the closet's picture of the display fighter: a horizontal drag over the picture turns the
// fighter about the vertical axis, a fifth of a degree per pixel.
class RoleDisplayDrag : public engine::Behaviour {
public:
    // Pixels of drag per degree of turn.
    static constexpr float kPixelsPerDegree = 5;

    // Listens to the drags over its own object.
    void Awake() override;

    // Binds the display fighter's ragdoll, pins its root in place and turns it to face the viewer.
    void SetARP(APRController* arp);
    void onBeginDrag(const engine::PointerEventData& data);
    void onDrag(const engine::PointerEventData& data);

    // The pointer's last horizontal position, in screen pixels.
    float beginfloat = 0;

private:
    // The display fighter's ragdoll.
    engine::Ref<APRController> _arp;
    // The fighter's target rotation, in degrees.
    glm::vec3 _curAngle{0};
};

} // namespace Zor
