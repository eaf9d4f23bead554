/*
 * Swaps limb templates in and out of a character's ragdoll at run time. Init comes first, because
 * it takes the ragdoll from the character and indexes the graft points the other methods look up.
 * A pick-up then resolves through the database to a list of limbs; each one that fits is
 * instantiated, hung into the character's hierarchy and entered in the ragdoll's bone slots and
 * the weapon attach points. partsDic keeps each limb's holder, from which RemovePart later finds
 * what to unregister and destroy.
 */
#include "fighters/bodyparts/RoleSkin.h"

#include "fighters/bodyparts/BodyPart.h"
#include "fighters/bodyparts/BodyPartDatabase.h"
#include "fighters/bodyparts/BodyPartHolder.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/ragdoll/APRPartHolder.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/RoleWeapon.h"

#include "engine/assets/Assets.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Log.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/render/components/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"
#include "engine/serial/Instantiate.h"

namespace Zor {

namespace {

// The bone parts of a grafted limb: those on its root bone and below it.
std::vector<APRPartHolder*> BonesUnder(const BodyPartHolder& holder) {
    // An unset root bone gives an empty list, which AddPart treats as a broken template.
    std::vector<APRPartHolder*> bones;
    if (const engine::Transform* rootBone = holder.rootBone.get()) {
        rootBone->gameObject()->GetComponentsInChildren(bones, true);
    }
    return bones;
}

} // namespace

void RoleSkin::Fields(engine::FieldVisitor& visitor) {
    visitor("bonesParentsList", bonesParentsList);
}

void RoleSkin::Init(Role* owner) {
    role = owner;
    apr = owner ? owner->apr.get() : nullptr;
    // The index points into bonesParentsList, so that list must not change size after Init. Of two
    // graft points for one bone, the first listed wins.
    bonesParentsDic.clear();
    partsDic.clear();
    for (const SkinBonesParentData& data : bonesParentsList) {
        if (!bonesParentsDic.emplace(data.partIdx, &data).second) {
            engine::Log::Error("RoleSkin on " + gameObject()->name + ": a second graft point for bone " +
                               std::to_string(data.partIdx) + " is left out");
        }
    }
}

bool RoleSkin::TryAddPart(const BodyPart* part) {
    const BodyPartDatabase* database = BodyPartDatabase::OfMain();
    const BodyPartData* data = part && database ? database->GetData(part->itemID) : nullptr;
    return data && TryAddPart(*data, false);
}

bool RoleSkin::TryAddPart(const BodyPartData& data, bool force) {
    APRController* ragdoll = apr.get();
    if (!ragdoll || data.connectedDatasList.empty()) {
        return false;
    }
    bool added = false;
    for (const BodyPartConnectedData& limb : data.connectedDatasList) {
        const SkinBonesParentData* point = GetBonesParentData(limb.connectedPartIdx);
        if (!point) {
            continue;
        }
        if (ragdoll->GetBodyPart(limb.connectedPartIdx)) {
            if (!force) {
                continue;
            }
            // Removal must precede the new graft: it clears weapon attach points by index, and run
            // afterwards it could wipe those the new limb just brought. For a bone that was not
            // grafted here it does nothing, and AddPart simply overwrites the slot.
            RemovePart(limb.connectedPartIdx);
        }
        // AddPart stands left of the || so that it runs for every limb; the other way round, the
        // first success would skip the remaining ones.
        added = AddPart(limb, *point) || added;
    }
    return added;
}

const SkinBonesParentData* RoleSkin::GetBonesParentData(int partIdx) const {
    const auto found = bonesParentsDic.find(partIdx);
    return found == bonesParentsDic.end() ? nullptr : found->second;
}

bool RoleSkin::AddPart(const BodyPartConnectedData& connectedData, const SkinBonesParentData& bonesParentData) {
    APRController* ragdoll = apr.get();
    const std::string& path = connectedData.bodyPref.path;
    const auto prefab = engine::Assets::LoadPrefab(path);
    if (!ragdoll || !prefab) {
        engine::Log::Error("RoleSkin on " + gameObject()->name + ": no limb template " + path);
        return false;
    }
    engine::GameObject* limb = engine::Instantiate(*prefab);
    BodyPartHolder* holder = limb->GetComponent<BodyPartHolder>();
    const std::vector<APRPartHolder*> bones = holder ? BonesUnder(*holder) : std::vector<APRPartHolder*>{};
    if (bones.empty()) {
        engine::Log::Error("RoleSkin on " + gameObject()->name + ": limb template " + path +
                           " has no BodyPartHolder with bone parts under its root bone");
        engine::Destroy(limb);
        return false;
    }
    // The limb joins the character before its bones are set up, so they measure their defaults on it.
    if (engine::Renderer* mesh = holder->smr.get()) {
        mesh->transform()->SetParent(transform(), false);
    }
    // A non-empty bone list proves that rootBone is set, so it is used here without a check.
    holder->rootBone->SetParent(bonesParentData.parent.get(), false);
    for (APRPartHolder* bone : bones) {
        bone->Init(bone->partIdx);
        ragdoll->SetBodyPart(bone->partIdx, bone);
    }
    for (const engine::Ref<APRPartHolder>& listed : holder->aprHoldersList) {
        // Entries without a bone or a joint are skipped; the others are tied to the graft point's
        // rigid body, which joins the limb physically to the character.
        if (listed && listed->joint) {
            listed->joint->SetConnectedBody(bonesParentData.rootJointConnectedRigid.get());
        }
    }
    if (RoleWeapon* weapons = role ? role->rWeapon.get() : nullptr) {
        for (const RoleWeaponRoot& root : holder->weaponRootsList) {
            if (root.root) {
                weapons->SetWeaponRoot(root.partIdx, root.root.get());
            }
        }
    }
    // The key is the graft bone alone, even if the limb fills several slots. A limb grafted at
    // bone 3 that brings bones 3 and 4 is stored under 3, so RemovePart(4) would not find it.
    partsDic[connectedData.connectedPartIdx] = holder;
    return true;
}

void RoleSkin::RemovePart(int partIdx) {
    const auto found = partsDic.find(partIdx);
    if (found == partsDic.end()) {
        return;
    }
    // If the holder object is already gone, only the entry is dropped.
    if (BodyPartHolder* holder = found->second.get()) {
        APRController* ragdoll = apr.get();
        for (APRPartHolder* bone : BonesUnder(*holder)) {
            // A slot is cleared only while it still points at this limb's bone, so a bone that has
            // since taken the index stays registered.
            if (ragdoll && ragdoll->GetBodyPart(bone->partIdx) == bone) {
                ragdoll->SetBodyPart(bone->partIdx, nullptr);
            }
        }
        if (RoleWeapon* weapons = role ? role->rWeapon.get() : nullptr) {
            for (const RoleWeaponRoot& root : holder->weaponRootsList) {
                if (root.root) {
                    weapons->SetWeaponRoot(root.partIdx, nullptr);
                }
            }
        }
        // Grafting moved the mesh and the root bone out to new parents, so destroying the holder's
        // object would not take them along; each is destroyed on its own.
        if (engine::Renderer* mesh = holder->smr.get()) {
            engine::Destroy(mesh->gameObject());
        }
        if (engine::Transform* rootBone = holder->rootBone.get()) {
            engine::Destroy(rootBone->gameObject());
        }
        engine::Destroy(holder->gameObject());
    }
    partsDic.erase(found);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::RoleSkin)
