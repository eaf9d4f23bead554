/*
 * Turns a character's touch into one pick-up and a home coin count. The trigger filters the touch
 * and hands the character to the base item's TryPickedUp; OnPickedUpSuccess then marks the coin
 * taken, hides it and reports its count. The taken flag is set only on success, so a touch that
 * leads to no pick-up leaves the coin available.
 */
#include "game/homecoins/Coin.h"

#include "fighters/role/Role.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "game/Main.h"
#include "game/spawning/GameResMng.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

Coin::Coin() {
    type = ItemType::Common;
}

void Coin::Fields(engine::FieldVisitor& visitor) {
    BaseItem::Fields(visitor);
    visitor("hasEat", hasEat);
}

void Coin::Awake() {
    count = 1;
    BaseItem::Awake();
}

void Coin::TriggerEnterAction(engine::Collider* other) {
    BaseItem::TriggerEnterAction(other);
    const WeaponsDatabase* db = Main::Instance ? Main::Instance->weaponDB : nullptr;
    // Only a character's body takes a coin: its pick-up sensor, weapons and other items pass through.
    if (hasEat || !other || !db || other->gameObject()->layer() != db->roleLayer) {
        return;
    }
    // The touched collider may sit on a child object, so the character is looked up at the root of
    // its hierarchy.
    Role* role = other->transform()->root()->gameObject()->GetComponent<Role>();
    pickedRole = role;
    if (role) {
        TryPickedUp(role);
    }
}

void Coin::OnPickedUpSuccess(Role* role, APRPartHolder* connectedPart) {
    BaseItem::OnPickedUpSuccess(role, connectedPart);
    hasEat = true;
    gameObject()->SetActive(false);
    if (GameResMng* spawning = Main::Instance ? Main::Instance->gameResMng.get() : nullptr) {
        spawning->HomeEatCoin(count);
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::Coin)
