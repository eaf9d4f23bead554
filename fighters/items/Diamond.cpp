/*
 * Gives a diamond two ways to be collected: a touch, handled by TriggerEnterAction, and the
 * per-frame pull in Update, which runs only while the magnet card is on. Both end in a pick-up
 * attempt of the base class, and OnPickedUpSuccess then settles the accounts and hands the diamond
 * back to its pool. Because the same object lives many times, OnEnable and OnRebirth clear the
 * flight state that Update keeps in _isFly.
 */
#include "fighters/items/Diamond.h"

#include "data/archives/BattleCardArchive.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "game/Main.h"
#include "game/pools/DiamondPoolObj.h"
#include "game/pools/PoolMgrCollection.h"
#include "game/spawning/GameResMng.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Zor {

namespace {

// The fighter the user controls now, when the user's slot exists.
Role* UserRole() {
    const Main* main = Main::Instance.get();
    const Player* self = main ? main->selfBattlePlayer.get() : nullptr;
    return self ? self->curRole.get() : nullptr;
}

} // namespace

Diamond::Diamond() {
    type = ItemType::Common;
}

void Diamond::OnEnable() {
    pickedRole.reset();
    Eaten = false;
    _isFly = false;
}

void Diamond::Update() {
    if (!BattleCardArchive::magnet()) {
        return;
    }
    Role* user = UserRole();
    engine::Transform* root = user ? user->rCurPosRoot.get() : nullptr;
    if (!root) {
        return;
    }
    const glm::vec3 position = transform()->position();
    const glm::vec3 target = root->position();
    const float dx = target.x - position.x;
    const float dz = target.z - position.z;
    const float sqrDistance = dx * dx + dz * dz;
    // The range matters only until the flight starts. Once _isFly is set the diamond keeps
    // following, even when the fighter outruns the radius of about 26 units.
    if (sqrDistance >= kMagnetSqrDistance && !_isFly) {
        return;
    }
    _isFly = true;
    inMoveTime = false;
    const glm::vec3 goal = target + glm::vec3(0, 1, 0);
    // Covers a share of the remaining way, so the flight slows near its end: a 0.02 s frame moves
    // it 0.02 * 5 = 10% closer.
    transform()->SetPosition(position + (goal - position) * (engine::Time::deltaTime() * kMagnetSpeed));
    // A fighter that may not take items (dead, sucked in) keeps drawing the diamond without collecting.
    if (sqrDistance < kMagnetPickSqrDistance && !pickedRole && user->CanPickUpItem()) {
        // sqrDistance was measured before this frame's move, so a diamond that has just come
        // within range is picked on the next frame.
        TryPickedUp(user);
    }
}

void Diamond::TriggerEnterAction(engine::Collider* other) {
    BaseItem::TriggerEnterAction(other);
    TryPickedUpByTouch(other);
}

void Diamond::OnPickedUpSuccess(Role* role, APRPartHolder* connectedPart) {
    BaseItem::OnPickedUpSuccess(role, connectedPart);
    gameObject()->SetActive(false);
    Eaten = true;
    // A character no slot controls has nobody to credit.
    if (Player* slot = role->GetPlayer()) {
        slot->ChangeDiamondCount(count);
    }
    if (GameResMng* spawning = Main::Instance ? Main::Instance->gameResMng.get() : nullptr) {
        std::erase(spawning->aliveDiamonds, this);
    }
    role->EatItemAction.Invoke(this);
    // Despawning comes last, after the listeners have received this diamond. One without a pool
    // entry just stays inactive.
    if (const std::shared_ptr<DiamondPoolObj> entry = poolObj.lock()) {
        PoolMgrCollection::diamondPoolMgr.Despawn(entry);
    }
}

void Diamond::OnRebirth(const glm::vec3& originPoint, const glm::vec3& rebirthPoint, float rebirthTime) {
    _isFly = false;
    BaseItem::OnRebirth(originPoint, rebirthPoint, rebirthTime);
    StartRebirthGlide();
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::Diamond)
