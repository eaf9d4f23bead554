/*
 * Builds each pool entry together with its diamond, then shows and hides that diamond as the entry
 * leaves and returns to the pool. Create links the two both ways, so the diamond can reach its own
 * entry.
 */
#include "game/pools/DiamondPoolObj.h"

#include "fighters/items/Diamond.h"
#include "framework/resources/ResourceManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace Zor {

namespace {

// The template every pooled diamond is made from.
constexpr const char* kDiamondPath = "Assets/ABData/Prefabs/CommonItems/DropedDiamond";

} // namespace

std::shared_ptr<DiamondPoolObj> DiamondPoolObj::Create() {
    auto entry = std::make_shared<DiamondPoolObj>();
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    engine::GameObject* object = loader ? loader->InstantiatePrefab(kDiamondPath) : nullptr;
    Diamond* made = object ? object->GetComponent<Diamond>() : nullptr;
    if (!made) {
        engine::Log::Error(std::string("DiamondPoolObj: no diamond made from ") + kDiamondPath);
        // A failed build still returns an entry rather than null; its diamond reference stays
        // null, so showing and hiding it do nothing.
        return entry;
    }
    entry->diamond = made;
    made->poolObj = entry;
    return entry;
}

void DiamondPoolObj::OnSpawn() {
    PoolObj::OnSpawn();
    SetDiamondActive(true);
}

void DiamondPoolObj::OnDespawn() {
    PoolObj::OnDespawn();
    SetDiamondActive(false);
}

void DiamondPoolObj::SetDiamondActive(bool active) {
    if (Diamond* d = diamond.get()) {
        d->gameObject()->SetActive(active);
    }
}

} // namespace Zor
