#pragma once

#include "engine/core/Ref.h"

namespace Zor {

class Role;
class RoleWeapon;

// The per-kind part of a weapon holder's attack cycle: whether the holder may request its next attack
// by itself, whether an attack may start, and hooks at an attack's start and end.
class BaseRoleWeaponHandler {
public:
    virtual ~BaseRoleWeaponHandler() = default;

    // Stores the holder and its character.
    void Init(RoleWeapon* weapon);

    // True forbids the holder to request the next attack by itself.
    virtual bool CantCircleRequireAtk() = 0;
    virtual bool CanStartAtk();
    // An attack asked for from outside (a wolf's AI or its handler); the base tries nothing.
    virtual bool TryStartAtk();
    virtual void OnStartAtk();
    // An attack ended or was quit.
    virtual void OnEndAtk();

    // The owning character.
    engine::Ref<Role> role;
    // Its weapon holder.
    engine::Ref<RoleWeapon> rWeapon;
};

} // namespace Zor
