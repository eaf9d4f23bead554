#pragma once

#include "fighters/items/BaseItem.h"

namespace StaticData {
class SDRandomMapItem;
}

namespace Zor {

// A buff lying on the arena; the fighter that touches it gets the map buff of its kind.
class MapItem : public BaseItem {
public:
    MapItem();

    void Fields(engine::FieldVisitor& visitor) override;
    // Takes the map item's id and the spawn point it occupies.
    void Init(const std::string& itemName, const glm::vec3& point);
    void TriggerEnterAction(engine::Collider* other) override;
    void OnPickedUpSuccess(Role* role, APRPartHolder* connectedPart) override;

    // The map item's row of the random map-item table; null before Init or without a row.
    const StaticData::SDRandomMapItem* sdRandomItem() const { return sdRandomItem_; }

    // The map item's id.
    std::string mapItemName;
    // The spawn point the item occupies.
    glm::vec3 generPoint{0};

private:
    // The row of mapItemName.
    const StaticData::SDRandomMapItem* sdRandomItem_ = nullptr;
};

} // namespace Zor
