/*
 * Loads clips for one path through the ResourceManager, wrapping each in a holder, and reuses an
 * idle holder before loading another.
 */
#include "framework/audio/AudioClipPoolMgr.h"

#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourceManager.h"

#include "engine/audio/AudioClip.h"

namespace Framework {

std::shared_ptr<AudioClipPoolObj> AudioClipPoolMgr::GeneratePoolObj() {
    ResourceManager* loader = ResourceManager::instance.get();
    std::shared_ptr<ResourceInfo> record = loader ? loader->LoadAssetSync(loadPath) : nullptr;
    if (!record) {
        return nullptr;
    }
    auto holder = std::make_shared<AudioClipPoolObj>();
    // The holder is passed as the asset's user, so it has to exist before the clip is requested;
    // when that fails it is simply dropped.
    holder->clip = record->RequireAsset<engine::AudioClip>(holder);
    if (!holder->clip) {
        return nullptr;
    }
    holder->path = loadPath;
    return holder;
}

std::shared_ptr<AudioClipPoolObj> AudioClipPoolMgr::TrySpawn() {
    if (idleCount() > 0) {
        return Spawn();
    }
    std::shared_ptr<AudioClipPoolObj> holder = GeneratePoolObj();
    if (holder) {
        // A holder made here did not come through Spawn, so OnSpawn is called by hand.
        holder->OnSpawn();
    }
    return holder;
}

} // namespace Framework
