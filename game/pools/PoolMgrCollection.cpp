#include "game/pools/PoolMgrCollection.h"

#include "framework/countdowns/CountdownHelper.h"
#include "framework/resources/ResourceManager.h"
#include "game/Main.h"
#include "game/pools/EftPoolParam.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Zor {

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
    for (auto& [path, pool] : eftPoolMgrsDic) {
        pool->Clear();
    }
    diamondPoolMgr.Clear();
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::PoolMgrCollection)
