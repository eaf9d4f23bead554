/*
 * Carries an item through its life on the arena: lying free, held by a character, dropped, and
 * gliding back. Collider relays report contacts to the item, which passes them on as events;
 * TryPickedUp checks the rules and hands the item to the character, and OnPickedUpSuccess or
 * OnPickedUpWithNewObj records the holder. Dropping detaches the item first, since its new place
 * is found from the last holder, and then starts the no-pick interval. Two countdowns end that
 * interval and the rebirth glide, while FixedUpdate does the moving whenever inMoveTime is set.
 */
#include "fighters/items/BaseItem.h"

#include "data/static/SDGameRule.h"
#include "data/static/SDItem.h"
#include "fighters/items/ItemCollisionHolder.h"
#include "fighters/role/Role.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/util/MathUtil.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/pools/PoolMgrCollection.h"
#include "game/widgets/SoundPlayer.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace Zor {

namespace {

// How long a pick-up effect shows.
constexpr float kPickEffectTime = 1;

// Below this length a vector has no direction to turn.
constexpr float kMinLength = 1e-5f;

// Spherical interpolation of two points taken as vectors from the origin: the direction turns by
// fraction t of the angle between them and the length goes linearly.
glm::vec3 SlerpVector(const glm::vec3& from, const glm::vec3& to, float t) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A point at or next to the origin has no usable direction, and dividing by its length would
    // fail, so the points are joined by a straight line.
    if (fromLength < kMinLength || toLength < kMinLength) {
        return from + (to - from) * t;
    }
    const glm::vec3 fromDir = from / fromLength;
    const glm::vec3 toDir = to / toLength;
    // Rounding can put the dot product of two unit vectors just outside -1 to 1, where acos
    // returns NaN.
    const float angle = std::acos(std::clamp(glm::dot(fromDir, toDir), -1.0f, 1.0f));
    // From (2, 0, 0) to (0, 0, 4) with t 0.5 the length is 3 and the turn 45 degrees, giving about
    // (2.12, 0, 2.12); a straight line would give (1, 0, 2).
    const float length = fromLength + (toLength - fromLength) * t;
    // Vectors that point the same way have no rotation axis, so just the length changes.
    if (angle < kMinLength) {
        return toDir * length;
    }
    glm::vec3 axis = glm::cross(fromDir, toDir);
    if (glm::length(axis) < kMinLength) {
        // Opposite directions: any axis square to them turns one into the other.
        axis = glm::cross(fromDir, std::abs(fromDir.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    }
    return glm::angleAxis(angle * t, Framework::MathUtil::Normalize(axis)) * fromDir * length;
}

// Ends a countdown this item started, if it still runs, and clears its handle.
void CancelCountdown(int& idx) {
    if (idx > 0) {
        if (Framework::CountdownHelper* helper = Main::Countdowns()) {
            helper->Remove(idx);
        }
    }
    idx = 0;
}

// Starts a one-shot countdown; 0 when the run has no countdowns.
int StartCountdown(float seconds, const Framework::CountdownCallback& callback) {
    Framework::CountdownHelper* helper = Main::Countdowns();
    // A missing helper yields -1, which is turned into 0, the value that means no countdown in
    // this class.
    const int idx = helper ? helper->Regist(seconds, callback) : -1;
    return std::max(idx, 0);
}

} // namespace

BaseItem::BaseItem() = default;

BaseItem::~BaseItem() = default;

void BaseItem::Fields(engine::FieldVisitor& visitor) {
    visitor("count", count);
    visitor("itemID", itemID);
    visitor("dropSpeedRate", dropSpeedRate);
    visitor("dropInitYOffset", dropInitYOffset);
    visitor("noHolderEftParent", noHolderEftParent);
    visitor("initRootPosY", initRootPosY);
    visitor("dropDestroy", dropDestroy);
    visitor("pickedSoundPlayer", pickedSoundPlayer);
    visitor("closeNoHolderEff", closeNoHolderEff);
    visitor("lastRoleCantPick", lastRoleCantPick);
}

void BaseItem::Awake() {
    CantPickUpOverAction = Framework::Bind<&BaseItem::OnCantPickedUpOver>(this);
    RebirthOverAction = Framework::Bind<&BaseItem::OnRebirthOver>(this);
    std::vector<ItemCollisionHolder*> found;
    gameObject()->GetComponentsInChildren(found);
    // Emptied first, so that running this again does not list a relay twice.
    collisionHolders.clear();
    for (ItemCollisionHolder* holder : found) {
        // The bound handlers are virtual, so a derived item's override receives the relay's calls.
        holder->TriggerEnterAction = Framework::Bind<&BaseItem::TriggerEnterAction>(this);
        holder->TriggerLeaveAction = Framework::Bind<&BaseItem::TriggerLeaveAction>(this);
        holder->CollisionEnterAction = Framework::Bind<&BaseItem::CollisionEnterAction>(this);
        collisionHolders.emplace_back(holder);
    }
    RecordPickPose();
}

void BaseItem::FixedUpdate() {
    if (inMoveTime) {
        // Each step closes a fraction of what remains, so the item slows down as it nears the
        // target: at 0.1, a distance of 10 along one direction becomes 9, then 8.1. Reaching the
        // target does not end the glide; inMoveTime has to be cleared.
        transform()->SetPosition(SlerpVector(transform()->position(), targetPosition, curMoveSpeedInterpo));
    }
}

void BaseItem::OnDestroy() {
    // Both callbacks are bound to this item and must not fire once it is gone.
    CancelCountdown(cantPickUpCountDownIdx);
    CancelCountdown(inRebirthCountDownIdx);
    triggerEnterAction.Clear();
    collisionEnterAction.Clear();
}

void BaseItem::TriggerEnterAction(engine::Collider* other) {
    triggerEnterAction.Invoke(other);
}

void BaseItem::TriggerLeaveAction(engine::Collider* other) {
    triggerLeaveAction.Invoke(other);
}

void BaseItem::CollisionEnterAction(ItemCollisionHolder* holder, const engine::Collision& contact) {
    collisionEnterAction.Invoke(holder, contact);
}

void BaseItem::OnPickedUpSuccess(Role* role, APRPartHolder*) {
    pickedRole = role;
    // RemoveFromRole puts this pose back when the item leaves its holder.
    RecordPickPose();
    SetNoHolderEftActive(false);
    // An item without a row, or with an empty effect path, is picked up without an effect.
    if (const StaticData::SDItem* row = StaticData::SDItem::GetData(itemID);
        row && !row->pickedEftPath.empty()) {
        PlayEffect(row->pickedEftPath);
    }
    if (const SoundPlayer* sound = pickedSoundPlayer.get()) {
        sound->PlaySound();
    }
    AfterPickedUpSuccess();
}

void BaseItem::OnPickedUpWithNewObj(Role* role) {
    // The hidden item still records its holder, so a later drop can show it again and place it by
    // that character.
    pickedRole = role;
    gameObject()->SetActive(false);
}

void BaseItem::AfterPickedUpSuccess() {}

void BaseItem::OnDroped(const WeaponDropedData&) {
    // An item already on its way out stays gone.
    if (gameObject()->isDestroyRequested()) {
        return;
    }
    // This comes before any detaching, so an item destroyed on drop never updates lastPickedRole.
    if (dropDestroy) {
        engine::Destroy(gameObject());
        return;
    }
    // Undoes the hiding done by OnPickedUpWithNewObj.
    gameObject()->SetActive(true);
    // Has to run before the place is worked out, because it moves pickedRole into lastPickedRole.
    RemoveFromRole();
    glm::vec3 place(0, dropInitYOffset, 0);
    if (const Role* last = lastPickedRole.get()) {
        const engine::Transform* root = last->rCurPosRoot ? last->rCurPosRoot.get() : last->transform();
        // The height comes from the item's own settings and not from the holder: with the root at
        // (4, 1.2, -2), resting height 0.5 and offset 3, the item appears at (4, 3.5, -2).
        place = glm::vec3(root->position().x, initRootPosY + dropInitYOffset, root->position().z);
    }
    transform()->SetPosition(place);
    SetCantPickUp(WeaponPickedUpInterval());
}

void BaseItem::OnCantPickedUpOver(const std::any&) {
    isInCantPickedTime = false;
    cantPickUpCountDownIdx = 0;
}

void BaseItem::OnRebirthOver(const std::any&) {
    inMoveTime = false;
    inRebirthCountDownIdx = 0;
}

void BaseItem::OnRebirth(const glm::vec3& originPoint, const glm::vec3& rebirthPoint, float rebirthTime) {
    // A countdown left from an earlier rebirth would otherwise end this one too soon.
    CancelCountdown(inRebirthCountDownIdx);
    inRebirthCountDownIdx = StartCountdown(rebirthTime, RebirthOverAction);
    transform()->SetPosition(originPoint);
    gameObject()->SetActive(true);
    // This only sets the aim. Nothing moves until inMoveTime is set, as StartRebirthGlide does.
    targetPosition = glm::vec3(rebirthPoint.x, initRootPosY, rebirthPoint.z);
}

void BaseItem::TryPickedUp(Role* role) {
    // The last holder is refused only when lastRoleCantPick is set; the timed interval applies to
    // everyone.
    if (!role || isInCantPickedTime || (lastRoleCantPick && lastPickedRole.get() == role)) {
        return;
    }
    role->GetItem(this);
}

void BaseItem::RemoveFromRole() {
    // A free item keeps its pose and its lastPickedRole.
    if (!pickedRole) {
        return;
    }
    transform()->SetParent(nullptr, true);
    // The pose was recorded in local terms and is applied after the parent is removed. OnDroped
    // then overwrites the position, so on that path just the rotation lasts.
    transform()->SetPositionAndRotation(pickedInitPosition, pickedInitRotation);
    if (!closeNoHolderEff) {
        SetNoHolderEftActive(true);
    }
    lastPickedRole = pickedRole;
    pickedRole.reset();
}

void BaseItem::SetCantPickUp(float cantPickTime) {
    // Restarting replaces the old interval, so its countdown cannot end the new one early.
    CancelCountdown(cantPickUpCountDownIdx);
    cantPickUpCountDownIdx = StartCountdown(cantPickTime, CantPickUpOverAction);
    // Without a running countdown nothing would ever end the interval, so none is begun.
    isInCantPickedTime = cantPickUpCountDownIdx > 0;
}

void BaseItem::SetCanTrigger(bool trigger) {
    for (const engine::Ref<ItemCollisionHolder>& holder : collisionHolders) {
        // Relays that are gone or have no collider are skipped.
        if (engine::Collider* collider = holder ? holder->col() : nullptr) {
            collider->SetEnabled(trigger);
        }
    }
}

void BaseItem::ToTargetPos(const glm::vec3& target, float speedInterpo) {
    CancelCountdown(inRebirthCountDownIdx);
    CancelCountdown(cantPickUpCountDownIdx);
    // Cancelled countdowns no longer report their end, so both handlers are called by hand, with
    // an empty value, to reset the state. They must come before inMoveTime is set, because
    // OnRebirthOver clears it.
    OnCantPickedUpOver({});
    OnRebirthOver({});
    curMoveSpeedInterpo = speedInterpo;
    inMoveTime = true;
    targetPosition = glm::vec3(target.x, initRootPosY, target.z);
}

void BaseItem::TryPickedUpByTouch(engine::Collider* other) {
    if (pickedRole || !other || !other->gameObject()->CompareTag("Player")) {
        return;
    }
    // The tagged collider can be a part of the body; the character component is sought on the root
    // object.
    Role* role = other->transform()->root()->gameObject()->GetComponent<Role>();
    if (role && role->CanPickUpItem()) {
        TryPickedUp(role);
    }
}

void BaseItem::StartRebirthGlide() {
    // The target must be in place by now, for example from OnRebirth, since this sets only the
    // rate and the flag.
    curMoveSpeedInterpo = dropSpeedRate;
    inMoveTime = true;
}

void BaseItem::SetNoHolderEftActive(bool active) {
    if (engine::GameObject* effect = noHolderEftParent.get()) {
        effect->SetActive(active);
    }
}

void BaseItem::RecordPickPose() {
    // Local values depend on the parent at the moment of the call.
    pickedInitPosition = transform()->localPosition();
    pickedInitRotation = transform()->localRotation();
}

void BaseItem::PlayEffect(const std::string& path) const {
    const Main* main = Main::Instance.get();
    if (main && main->poolMgrCollection) {
        main->poolMgrCollection->GenerateEft(Const::EFT_PATH + path, transform()->position(), true,
                                             kPickEffectTime);
    }
}

float BaseItem::WeaponPickedUpInterval() {
    const char* ruleId = nullptr;
    switch (Main::CurGameType()) {
    case GameType::Home:
        ruleId = "Home";
        break;
    case GameType::NormalFight:
        ruleId = "NormalFight";
        break;
    case GameType::BonusCoin:
        ruleId = "BonusCoin";
        break;
    case GameType::Null:
        break;
    }
    const StaticData::SDGameRule* rule = ruleId ? StaticData::SDGameRule::GetData(ruleId) : nullptr;
    // A game type without a rule id and an id without a row both give 0 seconds.
    return rule ? rule->weaponPickedUpItval : 0;
}

} // namespace Zor
