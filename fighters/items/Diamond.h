#pragma once

#include "fighters/items/BaseItem.h"

#include <memory>

namespace Zor {

class DiamondPoolObj;

// A diamond on the arena: credits the picker's player slot, and with the magnet card flies to the
// user's fighter by itself.
class Diamond : public BaseItem {
public:
    Diamond();

    // Every diamond handed out comes out free, whatever its last life left.
    void OnEnable() override;
    // The magnet.
    void Update() override;
    void TriggerEnterAction(engine::Collider* other) override;
    void OnPickedUpSuccess(Role* role, APRPartHolder* connectedPart) override;
    void OnRebirth(const glm::vec3& originPoint, const glm::vec3& rebirthPoint, float rebirthTime) override;

    // Squared planar distance under which the magnet pulls a diamond in.
    static constexpr float kMagnetSqrDistance = 700;
    // Squared planar distance under which a pulled diamond is picked.
    static constexpr float kMagnetPickSqrDistance = 1;
    // The pull's fraction of the way per second.
    static constexpr float kMagnetSpeed = 5;

    // The diamond-pool entry that owns this diamond; empty for a diamond placed in a scene.
    std::weak_ptr<DiamondPoolObj> poolObj;
    // The diamond is flying to the user's fighter.
    bool _isFly = false;
};

} // namespace Zor
