/*
 * Turns the bound fighter by adding up the pointer's horizontal steps into one angle, which SetARP
 * resets for each fighter.
 */
#include "screens/closet/RoleDisplayDrag.h"

#include "fighters/ragdoll/APRController.h"
#include "framework/screens/helpers/UIEventHelper.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/events/PointerEventData.h"

namespace Zor {

namespace {

// The display fighter faces the viewer.
constexpr glm::vec3 kFacingViewer{0, 180, 0};

} // namespace

void RoleDisplayDrag::Awake() {
    // The listeners hold a Ref and test it, so a drag reported after this component is gone does
    // nothing.
    engine::Ref<RoleDisplayDrag> self(this);
    Framework::UIEventHelper::AddOnBeginDragEvent(gameObject(), [self](engine::PointerEventData& data) {
        if (self) {
            self->onBeginDrag(data);
        }
    });
    Framework::UIEventHelper::AddOnDragEvent(gameObject(), [self](engine::PointerEventData& data) {
        if (self) {
            self->onDrag(data);
        }
    });
}

void RoleDisplayDrag::SetARP(APRController* arp) {
    _arp = arp;
    _curAngle = kFacingViewer;
    if (arp) {
        arp->FrezzeMove();
        arp->SetRotation(_curAngle);
    }
}

void RoleDisplayDrag::onBeginDrag(const engine::PointerEventData& data) {
    beginfloat = data.position.x;
}

void RoleDisplayDrag::onDrag(const engine::PointerEventData& data) {
    // Adds only the step since the last event: from 100 to 110 and then 130 pixels turns by 2 and
    // then 4 degrees, from 180 to 186. Without moving beginfloat along, the first 10 pixels would
    // count twice.
    _curAngle.y += (data.position.x - beginfloat) / kPixelsPerDegree;
    beginfloat = data.position.x;
    if (APRController* arp = _arp.get()) {
        arp->SetRotation(_curAngle);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoleDisplayDrag)
