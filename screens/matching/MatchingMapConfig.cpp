/*
 * Loads the roulette's settings and indexes its arena entries by scene position.
 */
#include "screens/matching/MatchingMapConfig.h"

#include "engine/scene/ComponentRegistry.h"

namespace Zor {

void MatchingMapConfig::Fields(engine::FieldVisitor& visitor) {
    visitor("configList", configList);
    visitor("mapRollingSpeed", mapRollingSpeed);
    visitor("toCenterSpeed", toCenterSpeed);
    visitor("minMapCountMulti", minMapCountMulti);
    visitor("maxMapCountMulti", maxMapCountMulti);
}

// A scene listed twice gets two keys, and of two entries for one scene the later wins. A scene
// without an entry gets no key, so lookups must handle a miss.
void MatchingMapConfig::Init(const std::vector<std::string>& sceneNames) {
    configsDic.clear();
    for (size_t p = 0; p < sceneNames.size(); ++p) {
        for (const Config& config : configList) {
            if (config.sceneName == sceneNames[p]) {
                configsDic[static_cast<int>(p)] = config;
            }
        }
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::MatchingMapConfig)
