#pragma once

#include "fighters/ragdoll/SkinBonesParentData.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <map>
#include <vector>

namespace Zor {

class APRController;
class BodyPart;
class BodyPartHolder;
class Role;
struct BodyPartConnectedData;
struct BodyPartData;

// Grafts limbs onto a character: a limb template's bones take the place of the ragdoll's bones at
// their indices, hang under the character's graft points and bring their weapon attach points.
class RoleSkin : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // Stores the character and its ragdoll and indexes the graft points by bone index.
    void Init(Role* owner);
    // Grafts the limbs of the pick-up's entry in the main object's body-part database; false without one.
    bool TryAddPart(const BodyPart* part);
    // Grafts every limb whose bone has a graft point; a bone the ragdoll already has is replaced only with
    // force. True when any limb was grafted.
    bool TryAddPart(const BodyPartData& data, bool force);
    // The graft point of that bone, or null.
    const SkinBonesParentData* GetBonesParentData(int partIdx) const;
    // Instantiates and grafts one limb; false, with a log line, for a template that is not a limb.
    bool AddPart(const BodyPartConnectedData& connectedData, const SkinBonesParentData& bonesParentData);
    // Takes the limb grafted at that bone off again; nothing when none is.
    void RemovePart(int partIdx);

    // The character grafted onto, and its ragdoll.
    engine::Ref<Role> role;
    engine::Ref<APRController> apr;
    // The graft points as the template lists them.
    std::vector<SkinBonesParentData> bonesParentsList;
    // The graft points by bone index.
    std::map<int, const SkinBonesParentData*> bonesParentsDic;
    // The grafted limbs by the bone index they were grafted at.
    std::map<int, engine::Ref<BodyPartHolder>> partsDic;
};

} // namespace Zor
