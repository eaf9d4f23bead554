/*
 * Finds a document's built-in default among the game's resources: the path is built, looked up in
 * the resource index and only then loaded synchronously, and a failure at any of these steps gives
 * the same empty result.
 */
#include "data/docs/DefaultDocuments.h"

#include "framework/resources/ResourceInfo.h"
#include "framework/resources/ResourceManager.h"
#include "framework/resources/ResourcesLoader.h"
#include "framework/util/FileHelper.h"

#include "engine/assets/TextAsset.h"

namespace Framework {

// User "u1" and file "HOME" give "/u1/HOME.bytes".
std::string DefaultDocuments::AssetPath(std::string_view userId, std::string_view fileName) {
    std::string path = "/";
    path.append(userId).append("/").append(fileName).append(".bytes");
    return path;
}

std::optional<std::string> DefaultDocuments::Find(std::string_view userId, std::string_view fileName) {
    ResourceManager* loader = ResourceManager::instance.get();
    std::string path = AssetPath(userId, fileName);
    // Asked of the index first: a document without a default is the usual case, not a missing asset.
    if (!loader || !ResourcesLoader::rcDic().contains(FileHelper::Path2Hash(path))) {
        return std::nullopt;
    }
    std::shared_ptr<ResourceInfo> record = loader->LoadAssetSync(path);
    if (!record) {
        return std::nullopt;
    }
    std::shared_ptr<engine::TextAsset> asset = record->RequireAsset<engine::TextAsset>(record);
    if (!asset) {
        return std::nullopt;
    }
    // The result holds its own bytes, so it stays valid after the asset and its record are
    // released.
    return asset->bytes();
}

} // namespace Framework
