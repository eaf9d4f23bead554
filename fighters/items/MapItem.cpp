/*
 * Runs a map item from placement to pick-up: Init ties it to a table row and a spawn point, a
 * touch starts the base class's pick-up attempt, and OnPickedUpSuccess grants the buff and removes
 * the item. Init has to come before any pick-up, since the buff's id and the point handed back are
 * the values it stored.
 */
#include "fighters/items/MapItem.h"

#include "data/static/SDRandomMapItem.h"
#include "fighters/role/Role.h"
#include "game/Main.h"
#include "game/spawning/GameResMng.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Runtime.h"
#include "engine/serial/Fields.h"

namespace Zor {

MapItem::MapItem() {
    type = ItemType::MapItem;
}

void MapItem::Fields(engine::FieldVisitor& visitor) {
    BaseItem::Fields(visitor);
    visitor("mapItemName", mapItemName);
}

void MapItem::Init(const std::string& itemName, const glm::vec3& point) {
    mapItemName = itemName;
    sdRandomItem_ = StaticData::SDRandomMapItem::GetData(itemName);
    generPoint = point;
}

void MapItem::TriggerEnterAction(engine::Collider* other) {
    BaseItem::TriggerEnterAction(other);
    TryPickedUpByTouch(other);
}

void MapItem::OnPickedUpSuccess(Role* role, APRPartHolder* connectedPart) {
    BaseItem::OnPickedUpSuccess(role, connectedPart);
    role->SetMapItemBuff(mapItemName, role);
    // The item leaves the arena's live items and gives its spawn point back.
    if (GameResMng* spawning = Main::Instance ? Main::Instance->gameResMng.get() : nullptr) {
        std::erase(spawning->aliveMapItems, this);
        // The point becomes free together with the item's removal from the live list, so the two
        // lists stay in step.
        spawning->canGenerMapItemPoints.push_back(generPoint);
    }
    role->EatItemAction.Invoke(this);
    Eaten = true;
    engine::Destroy(gameObject());
    PlayEffect("texiao/Vemt/wenhao_3");
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::MapItem)
