#pragma once

#include "fighters/weapons/RoleWeaponRoot.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <vector>

namespace engine {
class Renderer;
class Transform;
} // namespace engine

namespace Zor {

class APRPartHolder;

// The root of a limb template: the limb's bones, its weapon attach points and its mesh.
class BodyPartHolder : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // The limb's bone parts whose joints connect to the character's body.
    std::vector<engine::Ref<APRPartHolder>> aprHoldersList;
    // The attach points the limb brings.
    std::vector<RoleWeaponRoot> weaponRootsList;
    // The top bone of the limb, grafted under the character's bone.
    engine::Ref<engine::Transform> rootBone;
    // The limb's mesh renderer.
    engine::Ref<engine::Renderer> smr;
};

} // namespace Zor
