#pragma once

#include "fighters/role/AttackInfo.h"

#include <any>

namespace engine {
class Collider;
class Collision;
} // namespace engine

namespace Zor {

class Role;

// The per-kind part of a character: how it takes hits, what its death and its fall over the edge do,
// and what a player slot's control means for it. The character calls these hooks at fixed points;
// every override runs the base hook first.
class BaseRoleHandler {
public:
    explicit BaseRoleHandler(Role* role);
    virtual ~BaseRoleHandler();

    BaseRoleHandler(const BaseRoleHandler&) = delete;
    BaseRoleHandler& operator=(const BaseRoleHandler&) = delete;

    // At each game start, before the character's parts start.
    virtual void BeforeGameStart();
    // At the start of a hit; what it changes in info is what the rest of the hit uses.
    virtual void BeforeStartBeHit(AttackInfo& info, bool addForce);
    virtual void OnEndBeHit(const std::any& obj);
    // Death: before the character's parts stop, and after the death is announced.
    virtual void BeforeDie();
    virtual void AfterDie();
    // The character has gone over the arena's edge.
    virtual void BeforeOutside();
    // Another character's collider touches, enters or leaves one of this character's bones.
    virtual void OnTouchOtherRole(const engine::Collision& contact, Role* other);
    virtual void OnOtherRoleTriggerEnter(engine::Collider* collider, Role* other);
    virtual void OnOtherRoleTriggerLeave(engine::Collider* collider, Role* other);
    // This character's hit landed.
    virtual void OnHitTarget(const AttackInfo& info);
    // A player slot took control of the character, or gave it up.
    virtual void OnPlayerStartCtrl();
    virtual void OnPlayerEndCtrl();
    // Every frame step of the character.
    virtual void Update();
    // The kind's own say in whether a hit may land.
    virtual bool CanBeHitPlus();

protected:
    // The character is not the user's, and the user's current character dealt its last hit.
    bool LastHitBySelf() const;
    // Frames the character in the kill camera, when there is one, and shows the user's kill counter
    // on the battle HUD until the character dies.
    void ShowOnHitCamera();
    // Drops the listeners of the events that end with the character's life.
    void ClearLifeListeners();

    // The character; it owns the handler.
    Role* const role;

private:
    // The battle HUD shows the kill counter for this character's fall.
    bool killCountShown_ = false;
};

} // namespace Zor
