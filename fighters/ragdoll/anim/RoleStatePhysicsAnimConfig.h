#pragma once

#include "fighters/ragdoll/anim/PhysicsAnim.h"
#include "fighters/ragdoll/anim/RoleState.h"

#include "engine/serial/Fields.h"

namespace Zor {

// The animation a character plays on its Normal channel in one movement state.
struct RoleStatePhysicsAnimConfig {
    void Fields(engine::FieldVisitor& v) {
        v("stateID", stateID);
        v("anim", anim);
    }

    // The movement state.
    RoleState stateID = RoleState::Null;
    // Its animation.
    PhysicsAnim anim;
};

} // namespace Zor
