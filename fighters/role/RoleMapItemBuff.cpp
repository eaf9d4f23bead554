#include "fighters/role/Role.h"

#include "data/archives/BattleCardArchive.h"
#include "data/static/SDMapItem.h"
#include "data/static/SDRandomMapItem.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/RoleBottom.h"
#include "fighters/weapons/RoleWeapon.h"
#include "framework/util/PosUtility.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/pools/EftPoolObj.h"
#include "game/pools/PoolMgrCollection.h"

#include "engine/core/Log.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/task/Wait.h"

#include <limits>

namespace Zor {

namespace {

// The key under which a map buff sets the ragdoll's speed and the weapon holder's knock-back.
constexpr const char* kBuffKey = "MapItem";
// The user's tips over the head, one per kind that has one.
constexpr const char* kSpeedTip = "Assets/ABData/Effects/texiao/Vemt/Buff_WZ_jusu";
constexpr const char* kAtkTip = "Assets/ABData/Effects/texiao/Vemt/Buff_WZ_zengqiang";
constexpr const char* kEnergyTip = "Assets/ABData/Effects/texiao/Vemt/Buff_WZ_juqi";
// The row levels: the battle card that holds a buff raises it to the second.
constexpr int kBaseLevel = 1;
constexpr int kBattleCardLevel = 2;
// Seconds a one-off follow effect plays. A lasting buff's effect goes back when the buff ends, so the
// pool is given a time it never reaches.
constexpr float kBurstEftTime = 1.5f;
constexpr float kLastingEftTime = std::numeric_limits<float>::max();
// Seconds the tip shows by itself.
constexpr float kTipTime = 10;
// Heights relative to the Root: the follow effect below it, the tip above it.
constexpr float kFollowEftHeight = -1;
constexpr float kTipHeight = 5;
// The tip looks along the camera's forward tipped back by this many degrees about the camera's right.
constexpr float kTipTilt = -90;

// The level of a buff's row: the battle cards are read only once the player's documents are loaded.
int BuffLevel(const std::string& buffName) {
    const Main* main = Main::Instance.get();
    const bool documents = main && main->docMgr;
    return documents && BattleCardArchive::HasBuff(buffName) ? kBattleCardLevel : kBaseLevel;
}

// The point height above the Root, straight over the ground marker (over the Root without one).
glm::vec3 AboveRoot(const Role& role, float height) {
    const glm::vec3 root = role.RootPosition();
    if (!role.rBottom) {
        return root + glm::vec3(0, height, 0);
    }
    const glm::vec3 marker = role.rBottom->transform()->position();
    return marker + glm::vec3(0, root.y - marker.y + height, 0);
}

// The character's ground marker, which carries its follow effects; null without one.
engine::Transform* Marker(const Role* role) {
    return role && role->rBottom ? role->rBottom->transform() : nullptr;
}

// The object of a pooled effect while it is out and still hangs under holder. The pool takes a timed
// effect back by itself and may hand it to another user, who hangs it elsewhere; then it is no longer
// this holder's to move or to give back.
engine::GameObject* HeldEffect(const std::shared_ptr<EftPoolObj>& effect, const engine::Transform* holder) {
    engine::GameObject* object = effect && !effect->despawned ? effect->gameObj.get() : nullptr;
    return object && object->transform()->parent() == holder ? object : nullptr;
}

PoolMgrCollection* Pools() {
    const Main* main = Main::Instance.get();
    return main ? main->poolMgrCollection : nullptr;
}

// Hands an effect still held under holder back to its pool.
void DespawnEffect(const EftPoolParam& effect, const engine::Transform* holder) {
    PoolMgrCollection* pools = Pools();
    if (pools && HeldEffect(effect.obj, holder)) {
        pools->DespawnEft(effect);
    }
}

} // namespace

void Role::SetMapItemBuff(const std::string& buffName, Role* pickedRole) {
    const int level = BuffLevel(buffName);
    const StaticData::SDMapItem* row = StaticData::SDMapItem::GetData(buffName, level);
    if (!row) {
        engine::Log::Error("Role " + gameObject()->name + ": no SDMapItem row " + buffName + "_" +
                           std::to_string(level) + "; the map item gives no buff");
        return;
    }
    const auto kind = static_cast<MapItemEffectType>(row->type);
    tempCDData = MapItemCDData{};
    tempCDData.sdMapItem = row;
    tempCDData.pickedRole = pickedRole;
    if (const auto held = mapItemBuffCDs.find(kind); held != mapItemBuffCDs.end() && held->second.tag) {
        RemoveMapItemBuff(kind);
    }
    DespawnEffect(eftPoolParam, rCurPosRoot.get());
    eftPoolParam = {};

    // The speed and knock-back buffs last, and count, and their effect stays until they end; the others
    // play their effect once. Every follow effect hangs on the picker's ground marker, under its Root.
    bool lasting = false;
    const char* tip = nullptr;
    switch (kind) {
    case MapItemEffectType::addSpeed:
        if (pickedRole && pickedRole->apr) {
            pickedRole->apr->SetSpeedBuff(kBuffKey, row->moveSpeedIncrease);
        }
        lasting = true;
        tip = kSpeedTip;
        break;
    case MapItemEffectType::addAtk:
        if (pickedRole && pickedRole->rWeapon) {
            pickedRole->rWeapon->SetHitForceBuff(kBuffKey, row->atkIncrease);
        }
        if (rWeapon) {
            rWeapon->StartFlashWeapon();
        }
        lasting = true;
        tip = kAtkTip;
        break;
    case MapItemEffectType::addEnergy:
        tempCDData.delayActiveAction = Framework::Bind<&Role::MapItemAddEnergy>(this);
        tip = kEnergyTip;
        break;
    default:
        // A transform buff has no behaviour and no tip yet: only its record, countdown and effect.
        break;
    }
    if (lasting) {
        ++mapBuffCount;
    }
    tempCDData.tag = true;
    if (row->timeLength > 0) {
        tempCDData.cdIdx = Main::RegistCountdown(
            static_cast<float>(row->timeLength),
            Framework::CountdownCallback(this, [this, kind](const std::any&) { RemoveMapItemBuff(kind); }));
    }
    if (row->activeDelayTime > 0) {
        // The delayed action runs on its own copy of the record: a later buff, or this one's end, leaves it
        // alone; only hiding or destroying the character stops it.
        StartCoroutine(DelayActiveMapItemEft(row->activeDelayTime, tempCDData, tempCDData.delayActiveAction));
    }

    PoolMgrCollection* pools = Pools();
    const StaticData::SDRandomMapItem* item = StaticData::SDRandomMapItem::GetData(buffName);
    if (pools && item && !item->pickedEftPath.empty()) {
        tempCDData.eftPath = Const::EFT_PATH + item->pickedEftPath;
        const glm::vec3 start = pickedRole ? AboveRoot(*pickedRole, kFollowEftHeight) : glm::vec3(0);
        tempCDData.effect =
            pools->GenerateEft(tempCDData.eftPath, start, true, lasting ? kLastingEftTime : kBurstEftTime);
        if (engine::GameObject* effect = tempCDData.effect ? tempCDData.effect->gameObj.get() : nullptr) {
            effect->transform()->SetParent(Marker(pickedRole));
            UpdateMapItemPos(tempCDData);
        }
    }
    if (pools && realControll && tip) {
        eftPoolParam = {tip, pools->GenerateEft(tip, glm::vec3(0), true, kTipTime)};
        if (engine::GameObject* tipObject = eftPoolParam.obj ? eftPoolParam.obj->gameObj.get() : nullptr) {
            tipObject->transform()->SetParent(rCurPosRoot.get());
            UpdateMapItemTipsPos();
        }
    }
    mapItemBuffCDs[kind] = tempCDData;
}

void Role::RemoveMapItemBuff(const std::any& obj) {
    const auto* kind = std::any_cast<MapItemEffectType>(&obj);
    const auto found = kind ? mapItemBuffCDs.find(*kind) : mapItemBuffCDs.end();
    if (found == mapItemBuffCDs.end()) {
        return;
    }
    MapItemCDData& data = found->second;
    const bool inForce = data.tag;
    data.tag = false;
    Main::RemoveCountdown(data.cdIdx);
    // A record already ended by its countdown has nothing left to undo.
    if (Role* picked = data.pickedRole.get(); picked && inForce) {
        if (*kind == MapItemEffectType::addAtk) {
            if (picked->rWeapon) {
                picked->rWeapon->RemoveHitForceBuff(kBuffKey);
            }
            if (rWeapon) {
                rWeapon->StopFlashWeapon();
            }
            --mapBuffCount;
        } else if (*kind == MapItemEffectType::addSpeed) {
            if (picked->apr) {
                picked->apr->RemoveSpeedBuff(kBuffKey);
            }
            --mapBuffCount;
        }
    }
    DespawnEffect(EftPoolParam{data.eftPath, data.effect}, Marker(data.pickedRole.get()));
}

void Role::RemoveAllMapItemBuffs() {
    for (const auto& [kind, data] : mapItemBuffCDs) {
        if (data.tag) {
            RemoveMapItemBuff(kind);
        }
    }
    mapItemBuffCDs.clear();
    DespawnEffect(eftPoolParam, rCurPosRoot.get());
    eftPoolParam = {};
}

engine::Task Role::DelayActiveMapItemEft(float time, MapItemCDData data,
                                         Framework::Callback<const MapItemCDData&> action) {
    co_await engine::WaitForSeconds(time);
    if (action) {
        action(data);
    }
}

void Role::MapItemAddEnergy(const MapItemCDData& data) {
    if (Role* picked = data.pickedRole.get(); picked && data.sdMapItem) {
        picked->AddEnergy(static_cast<float>(data.sdMapItem->addEnergy), true);
    }
}

void Role::UpdateMapItemPos(const MapItemCDData& data) {
    if (engine::GameObject* effect =
            data.tag ? HeldEffect(data.effect, Marker(data.pickedRole.get())) : nullptr) {
        effect->transform()->SetPosition(AboveRoot(*this, kFollowEftHeight));
    }
}

void Role::UpdateMapItemTipsPos() {
    engine::GameObject* tipObject = HeldEffect(eftPoolParam.obj, rCurPosRoot.get());
    if (!tipObject) {
        return;
    }
    engine::Transform* tipTransform = tipObject->transform();
    tipTransform->SetPosition(AboveRoot(*this, kTipHeight));
    if (const engine::Camera* camera = engine::Camera::main()) {
        const engine::Transform* view = camera->transform();
        const glm::vec3 look = Framework::PosUtility::RotateDir(view->forward(), view->right(), kTipTilt);
        // The tip's face, its up side, turns toward the camera.
        tipTransform->LookAt(tipTransform->position() + look, -view->forward());
    }
}

void Role::UpdateMapItemBuffs() {
    for (const auto& [kind, data] : mapItemBuffCDs) {
        UpdateMapItemPos(data);
    }
    UpdateMapItemTipsPos();
}

} // namespace Zor
