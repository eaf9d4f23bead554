/*
 * Parses prefab bytes into a JSON tree kept with its path.
 */
#include "engine/assets/Prefab.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Prefab> Prefab::Decode(const std::string& path, std::string_view bytes) {
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    nlohmann::json root = nlohmann::json::parse(bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::Error("Prefab is not a JSON object tree: " + path);
        return nullptr;
    }
    return std::make_shared<Prefab>(Prefab{path, std::move(root)});
}

} // namespace engine
