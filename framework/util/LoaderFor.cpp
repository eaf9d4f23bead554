/*
 * Reads the shared ResourceManager instance as a raw pointer, which the caller does not own, and
 * logs when it is null.
 */
#include "framework/util/LoaderFor.h"

#include "framework/resources/ResourceManager.h"

#include "engine/core/Log.h"

namespace Framework {

ResourceManager* LoaderFor(std::string_view user, const std::string& path) {
    ResourceManager* loader = ResourceManager::instance.get();
    if (!loader) {
        engine::Log::Error(std::string(user) + ": no resource manager to load " + path);
    }
    return loader;
}

} // namespace Framework
