#pragma once

#include "data/archives/EHomePlace.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

#include <string>

namespace engine {
class GameObject;
} // namespace engine

namespace Zor {

// A furniture spot of the home island: an outline inviting the player to buy its item, or the item.
class HomeTrigger : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& visitor) override;

    // Places a newly bought item, dropping it from above.
    void RefreshItem(const std::string& itemId);
    // Puts the placed item back where it was first created.
    void Reset();
    // The spot's part of the diamond collection.
    void PlayDiamond();

    // The spot the user's character stands in, or null.
    static HomeTrigger* curTrigger();

    EHomePlace homePos = EHomePlace::LivingRoomZhuozi;
    // The home-table id of the item the spot sells.
    std::string defaultId;
    // Where the character is placed when the item arrives.
    engine::Ref<engine::GameObject> roleStandPos;
};

} // namespace Zor
