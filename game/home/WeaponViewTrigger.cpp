#include "game/home/WeaponViewTrigger.h"

#include "game/home/HomeMgr.h"
#include "game/home/SelfCamera.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

namespace {

constexpr const char* kPlayerTag = "Player";

bool IsSelf(const engine::Collider* other) {
    return other && other->gameObject()->CompareTag(kPlayerTag);
}

} // namespace

void WeaponViewTrigger::Fields(engine::FieldVisitor& visitor) {
    visitor("offset", offset);
    visitor("angle", angle);
    visitor("target", target);
}

void WeaponViewTrigger::OnTriggerEnter(engine::Collider* other) {
    const HomeMgr* home = HomeMgr::instance.get();
    // Before the landing the drop-in owns the camera; a second entry of a counted zone adds nothing.
    if (!IsSelf(other) || !home || !home->endLeafing || _counted) {
        return;
    }
    _counted = true;
    if (++_inTrigger != 1) {
        return;
    }
    SelfCamera::BackToInit();
    const engine::GameObject* aim = target.get();
    const float rate = aim ? kTargetRate : kRigRate;
    if (aim) {
        SelfCamera::MoveTo(aim->transform()->position() + offset, rate, true);
    } else {
        SelfCamera::MoveTo(offset, rate, false);
    }
    SelfCamera::PitchTo(angle, rate);
}

bool WeaponViewTrigger::Uncount() {
    if (!_counted) {
        return false;
    }
    _counted = false;
    _inTrigger = _inTrigger > 0 ? _inTrigger - 1 : 0;
    return _inTrigger == 0;
}

void WeaponViewTrigger::OnTriggerExit(engine::Collider* other) {
    // An exit whose entry was not counted (before the landing, or a zone the character was put out of)
    // leaves the count alone, so the camera still returns when the counted zones are left.
    if (IsSelf(other) && Uncount()) {
        SelfCamera::BackToInit();
    }
}

void WeaponViewTrigger::OnDestroy() {
    // A zone unloaded with the character inside takes its entry with it, so the next home starts at 0.
    Uncount();
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::WeaponViewTrigger)
