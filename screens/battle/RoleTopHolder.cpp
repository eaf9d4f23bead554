/*
 * Shows a player slot's diamond count over its character for a short time. The slot's diamond
 * event drives UpdateCount, which places and shows the widget and restarts a hide countdown;
 * OnUpdate keeps a visible widget on the moving head. The slot's death event hides it and ends the
 * listening, so it cannot pop up again. The widget and slot are held by references that may turn
 * null, so they are tested at each use.
 */
#include "screens/battle/RoleTopHolder.h"

#include "fighters/ragdoll/APRController.h"
#include "fighters/role/Player.h"
#include "fighters/role/Role.h"
#include "framework/events/Callback.h"
#include "game/Main.h"
#include "game/cameras/CameraMng.h"
#include "game/cameras/MainCamera.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Text.h"

#include <string>

namespace Zor {

namespace {

constexpr const char* kCountText = "Count";
// Seconds the counter stays up after the last change.
constexpr float kShowTime = 1.5f;
// Height of the counter over the head bone.
constexpr float kHeadHeight = 2;

Role* CurRole(const engine::Ref<Player>& player) {
    return player ? player->curRole.get() : nullptr;
}

const MainCamera* SceneMainCamera() {
    const Main* main = Main::Instance.get();
    return main && main->cameraMng ? main->cameraMng->mainCamera.get() : nullptr;
}

} // namespace

RoleTopHolder::RoleTopHolder(engine::GameObject* widget, Player* slot) : go(widget), player(slot) {
    // Returning here leaves listening_ false, so the destructor will not try to take callbacks off
    // a slot that never got them.
    if (!widget || !slot) {
        engine::Log::Error("RoleTopHolder: made without a counter widget or a player slot");
        return;
    }
    rectTrans = widget->GetComponent<engine::RectTransform>();
    engine::Transform* text = widget->transform()->Find(kCountText);
    count = text ? text->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (!count) {
        engine::Log::Error("RoleTopHolder: counter " + widget->name + " has no " + kCountText + " text");
    }
    slot->DiamonUpdateAction.Add(Framework::Bind<&RoleTopHolder::UpdateCount>(this));
    slot->DeadAction.Add(Framework::Bind<&RoleTopHolder::OnPlayerDead>(this));
    listening_ = true;
    widget->SetActive(false);
}

RoleTopHolder::~RoleTopHolder() {
    Main::RemoveCountdown(hideDiamondCDIdx);
    StopListening();
}

void RoleTopHolder::UpdateCount(int) {
    const Role* role = CurRole(player);
    // Diamonds gained by a character the user does not control change nothing on screen.
    if (!role || !role->realControll || !go) {
        return;
    }
    // Placed before it is shown, so the counter does not appear for a moment where it was last
    // hidden.
    PlaceOverHead();
    if (count) {
        count->SetText(std::to_string(player->diamondCount));
    }
    go->SetActive(true);
    // Each change restarts the full 1.5 s: with changes at 0 s and 1 s the counter hides at 2.5 s,
    // not at 1.5 s.
    Main::RemoveCountdown(hideDiamondCDIdx);
    hideDiamondCDIdx = Main::RegistCountdown(
        kShowTime, [life = std::weak_ptr<RoleTopHolder*>(life_)](const std::any& obj) {
            // The countdown holds only a weak pointer, so it neither keeps the holder's token
            // alive nor calls into a destroyed holder.
            if (const std::shared_ptr<RoleTopHolder*> holder = life.lock()) {
                (*holder)->HideDiamondCount(obj);
            }
        });
}

void RoleTopHolder::HideDiamondCount(const std::any&) {
    // The countdown has run out, so its index is dropped and later removals do not refer to it.
    hideDiamondCDIdx = -1;
    if (go) {
        go->SetActive(false);
    }
}

void RoleTopHolder::OnUpdate() {
    if (go && go->activeSelf()) {
        PlaceOverHead();
    }
}

void RoleTopHolder::OnPlayerDead() {
    if (go) {
        // A hide countdown still running is left alone; when it fires it only hides the widget
        // again and clears the index.
        go->SetActive(false);
    }
    StopListening();
}

void RoleTopHolder::PlaceOverHead() {
    const Role* role = CurRole(player);
    const engine::GameObject* head = role && role->apr ? role->apr->Head.get() : nullptr;
    if (!head) {
        return;
    }
    engine::Transform* t = go->transform();
    const glm::vec3 position = head->transform()->position() + glm::vec3(0, kHeadHeight, 0);
    t->SetPosition(position);
    if (const MainCamera* camera = SceneMainCamera()) {
        // Looking at a point straight ahead along the camera's forward gives the counter the
        // camera's own direction. It therefore stays parallel to the screen even at the edge of
        // the view, where turning it toward the camera's position would tilt it.
        t->LookAt(position + camera->transform()->forward());
    }
}

void RoleTopHolder::StopListening() {
    if (!listening_) {
        return;
    }
    // Cleared before the slot is tested, so a second call, such as the destructor's after a death,
    // returns at once.
    listening_ = false;
    Player* slot = player.get();
    if (!slot) {
        return;
    }
    slot->DiamonUpdateAction.Remove(Framework::Bind<&RoleTopHolder::UpdateCount>(this));
    slot->DeadAction.Remove(Framework::Bind<&RoleTopHolder::OnPlayerDead>(this));
}

} // namespace Zor
