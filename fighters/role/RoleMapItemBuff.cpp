#include "fighters/role/Role.h"

#include "data/archives/BattleCardArchive.h"
#include "data/static/SDMapItem.h"
#include "data/static/SDRandomMapItem.h"
#include "fighters/ragdoll/APRController.h"
#include "fighters/role/RoleBottom.h"
#include "fighters/weapons/RoleWeapon.h"
#include "framework/util/PosUtility.h"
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
// Where the follow effects named by the map-item table live.
constexpr const char* kEffectsFolder = "Assets/ABData/Effects/";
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
    const glm::vec3 root = role.rCurPosRoot ? role.rCurPosRoot->position() : role.transform()->position();
    if (!role.rBottom) {
        return root + glm::vec3(0, height, 0);
    }
    const glm::vec3 marker = role.rBottom->transform()->position();
    return marker + glm::vec3(0, root.y - marker.y + height, 0);
}

engine::GameObject* LiveEffect(const std::shared_ptr<EftPoolObj>& effect) {
    return effect && !effect->despawned ? effect->gameObj.get() : nullptr;
}

PoolMgrCollection* Pools() {
    const Main* main = Main::Instance.get();
    return main ? main->poolMgrCollection : nullptr;
}

// Hands an effect that is still out back to its pool.
void DespawnEffect(const std::string& path, const std::shared_ptr<EftPoolObj>& effect) {
    PoolMgrCollection* pools = Pools();
    if (pools && LiveEffect(effect)) {
        pools->DespawnEft(EftPoolParam{path, effect});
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
    DespawnEffect(eftPoolParam.path, eftPoolParam.obj);
    eftPoolParam = {};

    engine::Transform* marker = pickedRole && pickedRole->rBottom ? pickedRole->rBottom->transform() : nullptr;
    const glm::vec3 underRoot = pickedRole ? AboveRoot(*pickedRole, kFollowEftHeight) : glm::vec3(0);
    glm::vec3 eftStart(0);
    engine::Transform* eftParent = nullptr;
    float eftTime = kBurstEftTime;
    const char* tip = nullptr;
    switch (kind) {
    case MapItemEffectType::addSpeed:
        if (pickedRole && pickedRole->apr) {
            pickedRole->apr->SetSpeedBuff(kBuffKey, row->moveSpeedIncrease);
        }
        ++mapBuffCount;
        eftStart = underRoot;
        eftParent = marker;
        eftTime = kLastingEftTime;
        tip = kSpeedTip;
        break;
    case MapItemEffectType::addAtk:
        if (pickedRole && pickedRole->rWeapon) {
            pickedRole->rWeapon->SetHitForceBuff(kBuffKey, row->atkIncrease);
        }
        if (rWeapon) {
            rWeapon->StartFlashWeapon();
        }
        ++mapBuffCount;
        eftStart = underRoot;
        eftParent = marker;
        eftTime = kLastingEftTime;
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
    tempCDData.tag = true;
    if (row->timeLength > 0) {
        tempCDData.cdIdx = Main::RegistCountdown(
            static_cast<float>(row->timeLength),
            Framework::CountdownCallback(this, [this, kind](const std::any&) { RemoveMapItemBuff(kind); }));
    }
    if (row->activeDelayTime > 0) {
        tempCDData.delayTask = StartCoroutine(
            DelayActiveMapItemEft(row->activeDelayTime, tempCDData, tempCDData.delayActiveAction));
    }

    PoolMgrCollection* pools = Pools();
    const StaticData::SDRandomMapItem* item = StaticData::SDRandomMapItem::GetData(buffName);
    if (pools && item && !item->pickedEftPath.empty()) {
        tempCDData.eftPath = kEffectsFolder + item->pickedEftPath;
        tempCDData.effect = pools->GenerateEft(tempCDData.eftPath, eftStart, true, eftTime);
        if (engine::GameObject* effect = LiveEffect(tempCDData.effect)) {
            effect->transform()->SetParent(eftParent);
            UpdateMapItemPos(tempCDData);
        }
    }
    if (pools && realControll && tip) {
        eftPoolParam = {tip, pools->GenerateEft(tip, glm::vec3(0), true, kTipTime)};
        if (engine::GameObject* tipObject = LiveEffect(eftPoolParam.obj)) {
            UpdateMapItemTipsPos();
            tipObject->transform()->SetParent(rCurPosRoot.get());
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
    StopCoroutine(data.delayTask);
    data.delayTask = {};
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
    DespawnEffect(data.eftPath, data.effect);
}

void Role::RemoveAllMapItemBuffs() {
    for (const auto& [kind, data] : mapItemBuffCDs) {
        if (data.tag) {
            RemoveMapItemBuff(kind);
        }
    }
    mapItemBuffCDs.clear();
    DespawnEffect(eftPoolParam.path, eftPoolParam.obj);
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
    if (engine::GameObject* effect = data.tag ? LiveEffect(data.effect) : nullptr) {
        effect->transform()->SetPosition(AboveRoot(*this, kFollowEftHeight));
    }
}

void Role::UpdateMapItemTipsPos() {
    engine::GameObject* tipObject = LiveEffect(eftPoolParam.obj);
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
