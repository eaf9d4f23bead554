/*
 * Keeps the list of characters a hazard has pushed lately, which is what limits how often each is
 * pushed. A derived hazard asks PushableRole first, applies its own force, then calls RecordPush.
 * That adds an entry and starts a countdown whose end comes back to RemovePushedData and frees the
 * character.
 */
#include "fighters/hazards/PushHazard.h"

#include "fighters/role/Role.h"
#include "fighters/weapons/WeaponsDatabase.h"
#include "framework/countdowns/CountdownHelper.h"
#include "game/Main.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Zor {

PushHazard::PushHazard() {
    RemovePushDataAction = Framework::CountdownCallback::Bind<&PushHazard::RemovePushedData>(this);
}

// The countdowns call back into this object, so those still pending are removed before it goes.
void PushHazard::OnDestroy() {
    for (PushData& data : pushedDatas) {
        Main::RemoveCountdown(data.cdIdx);
    }
    pushedDatas.clear();
}

void PushHazard::RemovePushedData(const std::any& obj) {
    // The pointer form of any_cast gives null for a value of another type instead of throwing;
    // then just the entries of vanished characters are erased.
    const auto* role = std::any_cast<engine::Ref<Role>>(&obj);
    std::erase_if(pushedDatas, [role](const PushData& data) {
        // An entry whose character is gone has nobody left to wait for.
        return !data.role || (role && data.role == *role);
    });
}

Role* PushHazard::PushableRole(const engine::Collider* other) const {
    const WeaponsDatabase* db = Main::Instance ? Main::Instance->weaponDB : nullptr;
    if (!other || !db || other->gameObject()->layer() != db->roleLayer) {
        return nullptr;
    }
    // The collider may sit on any bone, so the character is looked up at the top of its hierarchy.
    // All its bones thus share one entry.
    Role* role = other->transform()->root()->gameObject()->GetComponent<Role>();
    if (!role || std::ranges::any_of(pushedDatas, [role](const PushData& data) { return data.role == role; })) {
        return nullptr;
    }
    return role;
}

const engine::Transform& PushHazard::RootOf(const Role& role) {
    const engine::Transform* root = role.rCurPosRoot.get();
    return root ? *root : *role.transform();
}

void PushHazard::RecordPush(Role* role, float interval) {
    PushData data;
    data.role = role;
    if (Framework::CountdownHelper* countdowns = Main::Countdowns()) {
        data.cdIdx = countdowns->Regist(interval, RemovePushDataAction, engine::Ref<Role>(role));
    }
    pushedDatas.push_back(data);
}

} // namespace Zor
