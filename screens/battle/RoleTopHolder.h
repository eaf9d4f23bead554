#pragma once

#include "engine/core/Ref.h"

#include <any>
#include <cstdint>
#include <memory>

namespace engine {
class GameObject;
class RectTransform;
class Text;
} // namespace engine

namespace Zor {

class Player;

// The floating diamond counter the battle's role-top screen keeps for one player slot: it pops up over
// the head of the user's character for a moment each time the slot's diamonds change, and goes away
// for good when the slot's character dies.
class RoleTopHolder {
public:
    // Takes the counter widget (with its "Count" text) and listens to the slot; the counter starts hidden.
    RoleTopHolder(engine::GameObject* go, Player* player);
    ~RoleTopHolder();
    RoleTopHolder(const RoleTopHolder&) = delete;
    RoleTopHolder& operator=(const RoleTopHolder&) = delete;

    // Shows the slot's diamonds over its character, when that character is the user's, for a while.
    void UpdateCount(int addCount);
    // Hides the counter when it still exists.
    void HideDiamondCount(const std::any& obj);
    // Keeps the shown counter over the character's head, facing the way the main camera looks.
    void OnUpdate();
    // Hides the counter and stops listening to the slot.
    void OnPlayerDead();

    // The counter widget.
    engine::Ref<engine::GameObject> go;
    // Its rectangle.
    engine::Ref<engine::RectTransform> rectTrans;
    // The slot it counts for; reads null once the battle that owns the slot is gone.
    engine::Ref<Player> player;
    // The text that shows the count.
    engine::Ref<engine::Text> count;
    // The countdown that hides the counter, -1 when none runs.
    int32_t hideDiamondCDIdx = -1;

private:
    // Puts the counter over the head of the slot's current character, facing along the main camera.
    void PlaceOverHead();
    void StopListening();

    bool listening_ = false;
    // Held only by the holder: a countdown that fires after the holder is gone finds it expired. The
    // run's countdowns cannot take back one registered in the same frame, so removing is not enough.
    std::shared_ptr<RoleTopHolder*> life_ = std::make_shared<RoleTopHolder*>(this);
};

} // namespace Zor
