#include "fighters/weapons/Weapon.h"

#include "data/static/SDConstant.h"
#include "data/static/SDWeapon.h"
#include "fighters/camera/RoleCamera.h"
#include "fighters/input/RoleInput.h"
#include "fighters/ragdoll/APRBone.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/ragdoll/APRPartHolder.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "fighters/weapons/EWeaponProperty.h"
#include "fighters/weapons/RoleWeapon.h"
#include "fighters/weapons/WeaponData.h"
#include "framework/audio/AudioMgr.h"
#include "framework/audio/AudioParams.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/cameras/MainCamera.h"

#include "engine/physics/CharacterJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

#include <array>
#include <utility>
#include <vector>

namespace Zor {

namespace {

// The held character's legs and body go limp so it hangs from the muzzle instead of standing.
constexpr std::array kSoftenedBones = {APRBone::UpperLeftLeg, APRBone::LowerLeftLeg, APRBone::LeftFoot,
                                       APRBone::UpperRightLeg, APRBone::LowerRightLeg, APRBone::RightFoot,
                                       APRBone::Body};
// A held character hangs lighter, so the holder can still swing it.
constexpr float kHeldMassMulti = 0.5f;
// How far the weapon's own joints may stretch under a held character before they are pulled straight,
// and how tight they are otherwise.
constexpr float kHoldingProjection = 2;
constexpr float kFreeProjection = 0.1f;

void SetAngularDrives(APRController& apr, bool damped) {
    for (APRBone bone : kSoftenedBones) {
        if (APRPartHolder* part = apr.GetBodyPart(static_cast<int>(bone))) {
            damped ? part->SetDamperAngularJoint() : part->SetDefaultAngularJoint();
        }
    }
}

// A held character hangs within its holder's reach. The muzzle it is pinned to rides on the holder's
// hand but takes no push itself, so were their bones to push each other, the holder would carry every
// push back into the muzzle and the pair would drive itself along: their bones pass through each other
// for as long as the hold lasts.
void SetBonesMeet(const APRController& held, const APRController& holder, bool meet) {
    for (const auto& [heldIdx, heldPart] : held.APR_Parts) {
        engine::Rigidbody* heldBody = heldPart ? heldPart->rigid : nullptr;
        if (!heldBody) {
            continue;
        }
        for (const auto& [holderIdx, holderPart] : holder.APR_Parts) {
            if (engine::Rigidbody* holderBody = holderPart ? holderPart->rigid : nullptr) {
                engine::Physics::IgnoreCollision(*heldBody, *holderBody, !meet);
            }
        }
    }
}

// A character still in play: neither gone nor going with the object tree it is part of.
Role* StillThere(Role* role) {
    return role && !role->gameObject()->isDestroyRequested() ? role : nullptr;
}

bool IsSelfRole(const Role* role) {
    const Main* main = Main::Instance.get();
    return role && main && main->selfBattlePlayer && main->selfBattlePlayer->curRole.get() == role;
}

// The view passes from one character's camera to the other's, which starts where the first one was;
// without the first (its character is gone) the second just takes over.
void HandCameraOver(Role* from, Role* to) {
    engine::Camera* fromCamera = from && from->rCamera ? from->rCamera->mCamera.get() : nullptr;
    engine::Camera* toCamera = to->rCamera ? to->rCamera->mCamera.get() : nullptr;
    if (fromCamera) {
        fromCamera->SetEnabled(false);
    }
    if (from && from->mainCamera && to->mainCamera) {
        to->mainCamera->SetPosition(from->mainCamera->transform()->position());
    }
    if (toCamera) {
        toCamera->SetEnabled(true);
    }
}

} // namespace

APRPartHolder* Weapon::RootPartOf(const Role* role) {
    engine::Transform* root = role ? role->rCurPosRoot.get() : nullptr;
    return root ? root->gameObject()->GetComponent<APRPartHolder>() : nullptr;
}

engine::Rigidbody* Weapon::MuzzleBody() const {
    return bulletInitPos ? bulletInitPos->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
}

bool Weapon::CanPinRole(const Role* role) const {
    const APRPartHolder* rootPart = RootPartOf(role);
    return rootPart && rootPart->rigid && role->apr && MuzzleBody();
}

void Weapon::StartSorption(int idx) {
    Role* holder = pickedRole.get();
    const WeaponData* data = GetWeaponData();
    if (!holder || !holder->rWeapon || !data || idx < 0 || idx >= static_cast<int>(absorpedRoles.size())) {
        return;
    }
    const auto at = static_cast<size_t>(idx);
    if (idx == 0 && holder->rInput) {
        holder->rInput->UpHandAction.Add(Framework::Bind<&Weapon::ActiveEndSorption>(this));
    }
    Role* victim = absorpedRoles[at].get();
    APRPartHolder* rootPart = absorpedAPRHolders[at].get();
    if (!CanPinRole(victim) || rootPart != RootPartOf(victim)) {
        return;
    }
    SetCurSorpCount(_curSorpCount + 1);

    rootPart->transform()->SetPosition(bulletInitPos->position());
    SetAngularDrives(*victim->apr, true);
    auto* pin = rootPart->gameObject()->AddComponent<engine::FixedJoint>();
    pin->SetConnectedBody(MuzzleBody());
    absorpedPins.resize(absorpedRoles.size());
    absorpedPins[at] = pin;
    victim->apr->SetMass(kHeldMassMulti);
    victim->apr->SetGravityIsOn(false);
    victim->apr->onlyRequireRotation = true;
    if (holder->apr) {
        SetBonesMeet(*victim->apr, *holder->apr, false);
    }
    SetChainProjection(kHoldingProjection);
    const StaticData::SDWeapon& row = *data->sdWeapon;
    if (!holder->rWeapon->IsInBigMove) {
        targetScale = handScale * row.sorpScaleMulti;
    }

    AttackInfo hold;
    hold.attacker = holder;
    hold.victim = victim;
    hold.hitObjType = HitObjType::Weapon;
    hold.bulletHitType = BulletHitType::Null;
    hold.hitPoint = transform()->position();
    hold.absorped = true;
    hold.absorpedAtk = AbsorpedRoleAtk;
    hold.absorpedAngle = AbsorpingAngle;
    hold.hitTime = holder->rWeapon->GetWeaponUpdgradeData(EWeaponProperty::hitTime);
    HitTarget(hold);

    if (IsSelfRole(victim)) {
        HandCameraOver(victim, holder);
    }
    if (!row.continueAudioClip.empty()) {
        Framework::AudioParams loop(true);
        loop.pos = transform()->position();
        loop.maxDistance =
            static_cast<float>(StaticData::SDConstant::GetInt("AudioMaxDistance").value_or(0));
        loop.parent = gameObject();
        // One loop per hold, however many characters it takes in.
        Framework::AudioMgr::StopAudio(sorptionAudio);
        sorptionAudio = Framework::AudioMgr::PlayAudioSync(Const::AUDIO_PATH + row.continueAudioClip, loop);
    }
}

void Weapon::ActiveEndSorption() {
    if (absorpedRoles.empty()) {
        return;
    }
    if (Role* holder = pickedRole.get(); holder && holder->rInput) {
        holder->rInput->UpHandAction.Remove(Framework::Bind<&Weapon::ActiveEndSorption>(this));
    }
    // Ending one held character's hit releases everyone (EndSorption empties the list), so walk a copy
    // and stop once it is done; the others are already being thrown.
    const std::vector<engine::Ref<Role>> held = absorpedRoles;
    for (const engine::Ref<Role>& role : held) {
        if (absorpedRoles.empty()) {
            break;
        }
        if (Role* victim = role.get()) {
            victim->OnEndBeHit({});
        }
    }
    // Nobody's hit could end the hold (every held character is gone or dead): release it here.
    EndSorption();
}

void Weapon::EndSorption() {
    if (absorpedRoles.empty()) {
        return;
    }
    // The weapon may be going with its holder; the held are let go all the same.
    Role* holder = StillThere(pickedRole.get());
    RoleWeapon* holderWeapon = holder ? holder->rWeapon.get() : nullptr;
    const WeaponData* data = GetWeaponData();
    const StaticData::SDWeapon* row = data ? data->sdWeapon : nullptr;
    // A hold that ran out by itself ends here too: its finger-lift listener goes with it.
    if (holder && holder->rInput) {
        holder->rInput->UpHandAction.Remove(Framework::Bind<&Weapon::ActiveEndSorption>(this));
    }
    // A throw starts a new hit on its character, which may end at once and reach back here: the lists
    // are emptied before anyone is thrown.
    const std::vector<engine::Ref<Role>> held = std::exchange(absorpedRoles, {});
    const std::vector<engine::Ref<engine::FixedJoint>> pins = std::exchange(absorpedPins, {});
    absorpedAPRHolders.clear();
    SetCurSorpCount(0);
    for (size_t i = 0; i < held.size(); ++i) {
        Role* victim = StillThere(held[i].get());
        if (!victim) {
            continue;
        }
        if (victim->apr) {
            SetAngularDrives(*victim->apr, false);
        }
        if (engine::FixedJoint* pin = i < pins.size() ? pins[i].get() : nullptr) {
            engine::Destroy(pin);
        }
        if (victim->apr) {
            victim->apr->SetMass(1);
            victim->apr->SetGravityIsOn(true);
            victim->apr->onlyRequireRotation = false;
            if (holder && holder->apr) {
                SetBonesMeet(*victim->apr, *holder->apr, true);
            }
        }
        if (IsSelfRole(victim)) {
            HandCameraOver(holder, victim);
        }
        // Without a holder the throw is only the end of the hold: the character reels and walks again.
        if (!row) {
            continue;
        }
        AttackInfo toss;
        toss.attacker = holder;
        toss.victim = victim;
        toss.hitYOffset = row->hitYOffset;
        toss.hitObjType = HitObjType::Weapon;
        toss.bulletHitType = BulletHitType::Null;
        toss.hitPoint = transform()->position();
        toss.hitForce = holderWeapon ? holderWeapon->GetWeaponUpdgradeData(EWeaponProperty::hitForce) *
                                           holderWeapon->HitForceMulti()
                                     : 0;
        toss.hitTime = row->sorpFinalHitTime;
        toss.hitForceDecrease = row->hitImpulse;
        toss.notAddEnergy = true;
        HitTarget(toss);
    }
    if (holderWeapon && !holderWeapon->IsInBigMove) {
        targetScale = handScale;
    }
    SetChainProjection(kFreeProjection);
    if (holderWeapon) {
        holderWeapon->EndAbsorption.Invoke();
    }
    if (row && !row->continueAudioClip.empty()) {
        Framework::AudioMgr::StopAudio(sorptionAudio);
        sorptionAudio = 0;
    }
}

void Weapon::SetChainProjection(float distance) {
    for (const engine::Ref<engine::CharacterJoint>& chain : connectedChterJoints) {
        if (chain) {
            chain->projectionDistance = distance;
        }
    }
}

void Weapon::StartBigMoveSorption(int maxCount, float scaleMulti) {
    SetMaxSorpCount(maxCount);
    targetScale = handScale * scaleMulti;
}

void Weapon::EndBigMoveSorption() {
    ActiveEndSorption();
    SetMaxSorpCount(1);
    targetScale = handScale;
}

} // namespace Zor
