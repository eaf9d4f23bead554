#pragma once

#include "game/home/EBuildingType.h"
#include "game/home/StandCount.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace engine {
class Collider;
class GameObject;
} // namespace engine

namespace StaticData {
class SDBuilding;
}

namespace Zor {

// A building plot of the home island: a living room, a bedroom or the basketball court is bought here
// in one purchase. Once built the building stands beside the plot, placed by its own template, and
// the plot is hidden for good; until then standing on it opens the building screen.
class BuildingTrigger : public engine::Behaviour {
public:
    static constexpr const char* kBuildingFolder = "Assets/ABData/Prefabs/Home/";
    // Seconds of standing on the plot that open the building screen.
    static constexpr float kOpenDelay = 0.5f;

    void Fields(engine::FieldVisitor& visitor) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // Makes the building beside the plot and hides the plot; null, with the plot left as it was, when
    // the building table or its template lacks it.
    engine::GameObject* CreateBuilding();

    // The plot's row of the building table, or null.
    const StaticData::SDBuilding* Row() const;
    std::string buildingName() const { return std::string(BuildingName(buildingType)); }
    bool hasBuilding() const { return _hasBuilding; }
    engine::GameObject* building() const { return _building.get(); }
    const StandCount& stand() const { return _stand; }

    EBuildingType buildingType = EBuildingType::LivingRoom;

private:
    StandCount _stand;
    // The building was made.
    bool _hasBuilding = false;
    engine::Ref<engine::GameObject> _building;
};

} // namespace Zor
