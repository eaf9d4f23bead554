/*
 * Drives one coin from throw to payout: Init clears what is left of its last use, OnFixedUpdate
 * applies the fading push, SetHitRole records the latest pusher and OnOutSide credits that
 * fighter's slot. OnOutSide does not check whether it has already paid, so its caller must test
 * isOutside first.
 */
#include "game/coinround/BonusPushObj.h"

#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "game/coinround/PlayerBonusCoinHandler.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace Zor {

void BonusPushObj::Fields(engine::FieldVisitor& visitor) {
    visitor("itemID", itemID);
    visitor("count", count);
}

void BonusPushObj::Awake() {
    rigid = gameObject()->GetComponent<engine::Rigidbody>();
    col = gameObject()->GetComponent<engine::Collider>();
    if (!rigid || !col) {
        engine::Log::Warning("BonusPushObj: the coin " + gameObject()->name +
                             " lacks its rigid body or collider; it cannot be pushed");
    }
}

void BonusPushObj::Init(const glm::vec3& force, float interpolate) {
    isOutside = false;
    // Forgetting the old pusher keeps a reused coin from paying a fighter who never touched it
    // this time.
    lastHitRole = nullptr;
    forwardForce = force;
    interpol = std::clamp(interpolate, 0.0f, 1.0f);
    // A pooled coin comes back with whatever motion it had when it fell.
    if (engine::Rigidbody* body = rigid.get()) {
        body->SetVelocity(glm::vec3(0));
        body->SetAngularVelocity(glm::vec3(0));
    }
}

void BonusPushObj::OnFixedUpdate() {
    if (glm::length(forwardForce) <= kMinForwardForce) {
        return;
    }
    // The push shrinks before it is applied. A force of 1 with factor 0.5 acts as 0.5, 0.25, 0.125
    // and 0.0625, then stops; with factor 1 it never fades.
    forwardForce *= interpol;
    if (engine::Rigidbody* body = rigid.get()) {
        body->AddForce(forwardForce, engine::ForceMode::Force);
    }
}

void BonusPushObj::OnOutSide() {
    isOutside = true;
    const Role* pusher = lastHitRole.get();
    const Player* slot = pusher ? pusher->GetPlayer() : nullptr;
    PlayerBonusCoinHandler* tally = slot ? slot->pBonusCoin.get() : nullptr;
    // A coin nobody pushed, or whose pusher is gone or has no tally, pays no one.
    if (!tally) {
        return;
    }
    if (itemID == kCoinID) {
        tally->EatBonusCoin(count);
    } else if (itemID == kDiamondID) {
        tally->EatBonusDiamond(count);
    }
}

void BonusPushObj::SetHitRole(Role* role) {
    lastHitRole = role;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::BonusPushObj)
