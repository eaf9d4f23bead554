#pragma once

#include "fighters/items/ItemType.h"
#include "framework/countdowns/CountdownData.h"
#include "framework/events/MulticastAction.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <any>
#include <string>
#include <vector>

namespace engine {
class Collider;
class Collision;
class GameObject;
} // namespace engine

namespace Zor {

class APRPartHolder;
class ItemCollisionHolder;
class Role;
class SoundPlayer;
struct WeaponDropedData;

// Anything a character can take off the arena: weapons, map buffs, diamonds, coins, limbs. Holds the
// shared rules of who may take it and when, what a pick-up shows, how it leaves its holder, and the
// two glides of a free item (back to its rebirth point, or gathered toward a target).
class BaseItem : public engine::Behaviour {
public:
    ~BaseItem() override;

    void Fields(engine::FieldVisitor& visitor) override;
    // Binds the countdown callbacks, takes over the relays below it and records the pick pose.
    void Awake() override;
    // Glides toward targetPosition while inMoveTime.
    void FixedUpdate() override;
    // Cancels both countdowns and drops the outward listeners.
    void OnDestroy() override;

    // Relay handlers: each raises the outward event of its kind.
    virtual void TriggerEnterAction(engine::Collider* other);
    virtual void TriggerLeaveAction(engine::Collider* other);
    virtual void CollisionEnterAction(ItemCollisionHolder* holder, const engine::Collision& contact);
    // The item now belongs to role: pose, effect and sound of the pick-up.
    virtual void OnPickedUpSuccess(Role* role, APRPartHolder* connectedPart);
    // The holder shows a new object instead of this one, which is hidden.
    virtual void OnPickedUpWithNewObj(Role* role);
    // Runs last in a successful pick-up.
    virtual void AfterPickedUpSuccess();
    // The holder let the item go: destroyed, or put back on the arena above the holder.
    virtual void OnDroped(const WeaponDropedData& data);
    // The no-pick interval is over.
    virtual void OnCantPickedUpOver(const std::any& obj);
    // The rebirth glide's time is up.
    virtual void OnRebirthOver(const std::any& obj);
    // Places the item at originPoint and aims it at rebirthPoint for rebirthTime seconds.
    virtual void OnRebirth(const glm::vec3& originPoint, const glm::vec3& rebirthPoint, float rebirthTime);

    // Hands the item to role unless a pick rule forbids it.
    void TryPickedUp(Role* role);
    // Takes the item off its holder and back into the world at its pick pose.
    void RemoveFromRole();
    // Nobody may pick the item up for cantPickTime seconds.
    void SetCantPickUp(float cantPickTime);
    // Switches every relay's collider on or off.
    void SetCanTrigger(bool trigger);
    // Glides toward target (at the item's resting height) by speedInterpo each physics step, with no end.
    void ToTargetPos(const glm::vec3& target, float speedInterpo);

    // Units the item is worth.
    int count = 1;
    // Id of the item's row: SDItem for common items and pick-up effects, the weapon database for weapons.
    std::string itemID;
    // What kind of item this is; each kind of item sets its own when it is made.
    ItemType type = ItemType::Null;
    // Fraction of the way a rebirth glide closes each physics step.
    float dropSpeedRate = 0.1f;
    // Height above the resting height at which a dropped item is placed.
    float dropInitYOffset = 3;
    // Fraction of the way the glide in progress closes each physics step.
    float curMoveSpeedInterpo = 0;
    // Effect shown while the item lies free; may be absent.
    engine::Ref<engine::GameObject> noHolderEftParent;
    // The item's resting height above the world's zero level.
    float initRootPosY = 0;
    // A dropped item is destroyed instead of going back on the arena.
    bool dropDestroy = false;
    // Played at a pick-up; may be absent.
    engine::Ref<SoundPlayer> pickedSoundPlayer;
    // Keep the no-holder effect hidden when the item leaves its holder.
    bool closeNoHolderEff = false;
    // The relays found in the item's object tree when it was made.
    std::vector<engine::Ref<ItemCollisionHolder>> collisionHolders;
    // The character holding the item; null while it is free.
    engine::Ref<Role> pickedRole;
    // The character that held it last.
    engine::Ref<Role> lastPickedRole;
    // The last holder may not take the item again.
    bool lastRoleCantPick = false;
    // The item has been consumed.
    bool Eaten = false;
    // The no-pick interval is running.
    bool isInCantPickedTime = false;
    // The item glides toward targetPosition each physics step.
    bool inMoveTime = false;
    // Local rotation and position recorded when the item was made and at each pick-up.
    glm::quat pickedInitRotation{1, 0, 0, 0};
    glm::vec3 pickedInitPosition{0};
    // Where the glide goes.
    glm::vec3 targetPosition{0};
    // The no-pick countdown; 0 when none runs.
    int cantPickUpCountDownIdx = 0;
    // The rebirth countdown; 0 when none runs.
    int inRebirthCountDownIdx = 0;
    // Raised for every collider entering a relay's trigger.
    Framework::MulticastAction<engine::Collider*> triggerEnterAction;
    // Raised for every collider leaving a relay's trigger.
    Framework::MulticastAction<engine::Collider*> triggerLeaveAction;
    // Raised for every contact on a relay.
    Framework::MulticastAction<ItemCollisionHolder*, const engine::Collision&> collisionEnterAction;
    // The no-pick countdown's callback, bound to OnCantPickedUpOver.
    Framework::CountdownCallback CantPickUpOverAction;
    // The rebirth countdown's callback, bound to OnRebirthOver.
    Framework::CountdownCallback RebirthOverAction;

protected:
    BaseItem();

    // The pick-up by touch of map items and diamonds: a free item goes to the fighter whose "Player"
    // collider entered, when that fighter may take items.
    void TryPickedUpByTouch(engine::Collider* other);
    // Starts the gliding toward targetPosition at the item's own rebirth rate.
    void StartRebirthGlide();
    // Shows or hides the no-holder effect, when there is one.
    void SetNoHolderEftActive(bool active);
    // Records the item's local position and rotation as its pick pose.
    void RecordPickPose();
    // Shows the effect at Assets/ABData/Effects/ + path at the item's position for a second.
    void PlayEffect(const std::string& path) const;
    // Seconds nobody may pick up a dropped item: the rule row of the game now running, 0 outside a game.
    static float WeaponPickedUpInterval();
};

} // namespace Zor
