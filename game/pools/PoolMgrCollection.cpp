#include "game/pools/PoolMgrCollection.h"

#include "data/static/SDBullet.h"
#include "fighters/bullets/Bullet.h"
#include "fighters/bullets/BulletGenerData.h"
#include "fighters/role/Role.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/resources/ResourceManager.h"
#include "game/Main.h"
#include "game/pools/EftPoolParam.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Zor {

namespace {

// Where the bullet templates live, one per bullet row's prefab.
constexpr const char* kBulletsPath = "Assets/ABData/Prefabs/Bullets/";

} // namespace

std::shared_ptr<EftPoolObj> PoolMgrCollection::GenerateEft(const std::string& path, const glm::vec3& position,
                                                           bool setPos, float destroyTime) {
    auto found = eftPoolMgrsDic.find(path);
    if (found == eftPoolMgrsDic.end()) {
        found = eftPoolMgrsDic.emplace(path, std::make_unique<EftPoolMgr>(effectPoolCapacity)).first;
    }
    std::shared_ptr<EftPoolObj> entry = found->second->Spawn();
    if (!entry) {
        return nullptr;
    }
    if (!entry->gameObj) {
        Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
        entry->gameObj = loader ? loader->InstantiatePrefab(path) : nullptr;
    }
    if (engine::GameObject* object = entry->gameObj.get()) {
        object->SetActive(true);
        if (setPos) {
            object->transform()->SetPosition(position);
        }
    }
    const Main* main = Main::Instance.get();
    if (main && main->countdownHelper) {
        main->countdownHelper->Regist(destroyTime, Framework::Bind<&PoolMgrCollection::DespawnEft>(this),
                                      EftPoolParam{path, entry});
    }
    return entry;
}

std::shared_ptr<BulletPoolObj> PoolMgrCollection::GenerateBullet(const BulletGenerData& data) {
    const StaticData::SDBullet* row = StaticData::SDBullet::GetData(data.bulletID);
    if (!row) {
        engine::Log::Error("PoolMgrCollection: no bullet row " + data.bulletID);
        return nullptr;
    }
    auto found = bulletPoolMgrsDic.find(data.bulletID);
    if (found == bulletPoolMgrsDic.end()) {
        found = bulletPoolMgrsDic.emplace(data.bulletID, std::make_unique<BulletPoolMgr>(bulletPoolCapacity))
                    .first;
    }
    std::shared_ptr<BulletPoolObj> entry = found->second->Spawn();
    if (!entry) {
        return nullptr;
    }
    if (!entry->bullet) {
        const std::string path = kBulletsPath + row->prefab;
        Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
        engine::GameObject* object = loader ? loader->InstantiatePrefab(path) : nullptr;
        entry->bullet = object ? object->GetComponent<Bullet>() : nullptr;
        if (!entry->bullet) {
            engine::Log::Error("PoolMgrCollection: no bullet made from " + path);
        }
    }
    if (Bullet* bullet = entry->bullet.get()) {
        bullet->gameObject()->SetActive(true);
        bullet->poolObj = entry;
        bullet->transform()->SetPosition(data.initPosition);
        bullet->Init(data.weaponID, data.ownedRole.get(), data.initForward, data.rotateForward);
    }
    return entry;
}

void PoolMgrCollection::DespawnBullet(const std::string& bulletID,
                                      const std::shared_ptr<BulletPoolObj>& obj) {
    if (!obj || !obj->bullet) {
        return;
    }
    const auto found = bulletPoolMgrsDic.find(bulletID);
    if (found != bulletPoolMgrsDic.end()) {
        found->second->Despawn(obj);
    }
}

void PoolMgrCollection::DespawnEft(const std::any& param) {
    const EftPoolParam* eft = std::any_cast<EftPoolParam>(&param);
    if (!eft || !eft->obj) {
        return;
    }
    engine::GameObject* object = eft->obj->gameObj.get();
    if (!object) {
        return;
    }
    object->transform()->SetParent(nullptr);
    const auto found = eftPoolMgrsDic.find(eft->path);
    if (found != eftPoolMgrsDic.end()) {
        found->second->Despawn(eft->obj);
    }
}

void PoolMgrCollection::PreLoadDiamond() {
    diamondPoolMgr.Clear();
    for (int i = 0; i < diamondPoolMgr.capacity(); ++i) {
        diamondPoolMgr.Despawn(DiamondPoolObj::Create());
    }
}

void PoolMgrCollection::OnGameEnd() {
    for (auto& [id, pool] : bulletPoolMgrsDic) {
        pool->Clear();
    }
    for (auto& [path, pool] : eftPoolMgrsDic) {
        pool->Clear();
    }
    diamondPoolMgr.Clear();
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::PoolMgrCollection)
