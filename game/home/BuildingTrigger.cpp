/*
 * Turns a plot into its building, or opens the building screen while the plot is still empty.
 * Start asks the home archive whether the building is owned and, if so, goes straight to
 * CreateBuilding, which finds the template through the plot's table row. Otherwise the trigger
 * callbacks run the standing count in _stand, and Update opens the screen once it completes.
 */
#include "game/home/BuildingTrigger.h"

#include "data/archives/HomeArchives.h"
#include "data/static/SDBuilding.h"
#include "framework/resources/ResourceManager.h"
#include "framework/screens/EUIType.h"
#include "game/home/HomeTrigger.h"
#include "screens/notices/MainScreens.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/serial/Fields.h"

namespace Zor {

void BuildingTrigger::Fields(engine::FieldVisitor& visitor) {
    visitor("buildingType", buildingType);
}

const StaticData::SDBuilding* BuildingTrigger::Row() const {
    const StaticData::SDBuilding* row = StaticData::SDBuilding::GetData(buildingName());
    if (!row) {
        engine::Log::Error("BuildingTrigger " + gameObject()->name + ": the building table has no row '" +
                           buildingName() + "'");
    }
    return row;
}

void BuildingTrigger::Start() {
    if (HomeArchives::CheckBuilding(buildingName())) {
        CreateBuilding();
    }
}

engine::GameObject* BuildingTrigger::CreateBuilding() {
    const StaticData::SDBuilding* row = Row();
    Framework::ResourceManager* loader = Framework::ResourceManager::instance.get();
    // A missing row has already been logged by Row; a missing loader returns null without a
    // message.
    if (!row || !loader) {
        return nullptr;
    }
    engine::GameObject* made = loader->InstantiatePrefab(kBuildingFolder + row->prefab);
    if (!made) {
        engine::Log::Error("BuildingTrigger " + gameObject()->name + ": no building made from " + kBuildingFolder +
                           row->prefab);
        return nullptr;
    }
    _hasBuilding = true;
    // The building becomes the plot's sibling, because a child would vanish when the plot is
    // deactivated below. Passing false keeps the template's local pose relative to the new parent.
    made->transform()->SetParent(transform()->parent(), false);
    _building = made;
    gameObject()->SetActive(false);
    return made;
}

void BuildingTrigger::OnTriggerEnter(engine::Collider* other) {
    if (StandCount::Admits(other) && !_stand.inTrigger()) {
        _stand.Start();
    }
}

void BuildingTrigger::Update() {
    if (_stand.Step(engine::Time::deltaTime(), kOpenDelay)) {
        MainScreens::Open(Framework::BuildingUI, {this});
    }
}

void BuildingTrigger::OnTriggerExit(engine::Collider* other) {
    // Leaving tests IsPlayer and not Admits, so the count stops for the player even if Admits
    // would refuse the body at that moment.
    if (HomeTrigger::IsPlayer(other)) {
        _stand.Stop();
    }
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::BuildingTrigger)
