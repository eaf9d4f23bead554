#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

// Where the skin-grafting component puts one limb of a character template.
struct SkinBonesParentData {
    // The bone index of the grafted limb.
    int partIdx = 0;
    // The transform the limb is grafted under.
    engine::Ref<engine::Transform> parent;
    // The rigid body the grafted limb's root joint connects to.
    engine::Ref<engine::Rigidbody> rootJointConnectedRigid;

    void Fields(engine::FieldVisitor& visitor) {
        visitor("partIdx", partIdx);
        visitor("parent", parent);
        visitor("rootJointConnectedRigid", rootJointConnectedRigid);
    }
};

} // namespace Zor
