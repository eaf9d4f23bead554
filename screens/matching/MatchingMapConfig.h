#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/serial/Fields.h"

#include <map>
#include <string>
#include <vector>

namespace Zor {

// The arenas of the matching screen's roulette: which picture stands for which scene, and how the
// strip rolls and stops. Set on the screen template.
class MatchingMapConfig final : public engine::Behaviour {
public:
    // One arena: its scene and its picture in the battle-card atlas.
    struct Config {
        void Fields(engine::FieldVisitor& visitor) {
            visitor("sceneName", sceneName);
            visitor("spriteName", spriteName);
        }

        std::string sceneName;
        std::string spriteName;
    };

    void Fields(engine::FieldVisitor& visitor) override;

    // Fills configsDic: each position of the scene list gets the entry of its scene, if any.
    void Init(const std::vector<std::string>& sceneNames);

    // One entry per arena.
    std::vector<Config> configList;
    // Strip speed, in normalised scroll units per second.
    float mapRollingSpeed = 1;
    // The glide factor of the final centring.
    float toCenterSpeed = 5;
    // The range of strip cycles, the upper bound excluded.
    int minMapCountMulti = 3;
    int maxMapCountMulti = 10;
    // Position of a scene in the game configuration's list -> its entry.
    std::map<int, Config> configsDic;
};

} // namespace Zor
