/*
 * Turns touches and the mouse wheel into pointer events on the objects under them, and sends text
 * and keys to the selected object. Each touch runs through hover, press, move and release in that
 * order, with its state kept in pointers_ by finger id until it ends or is cancelled. Targets are
 * found by walking up from the topmost hit to the nearest object with an active handler for the
 * event. The selection is shared by all fingers and changes on a press or a direct call.
 */
#include "engine/ui/events/EventSystem.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/StepHold.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasSystem.h"
#include "engine/ui/events/PointerHandler.h"
#include "engine/ui/events/TextReceiver.h"
#include "engine/ui/widgets/Graphic.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {

// A null on either side gives false, which is what lets the hover walks run up to the root when
// there is no old or no new target.
bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* object) {
    return ancestor && object &&
           (ancestor == object || object->transform()->IsChildOf(ancestor->transform()));
}

} // namespace

void EventSystem::Fields(FieldVisitor& visitor) {
    visitor("pixelDragThreshold", pixelDragThreshold);
    visitor("scrollPixelsPerNotch", scrollPixelsPerNotch);
}

void EventSystem::OnEnable() {
    current_ = this;
    // Clicks go on while the steps are held, so that the platform's overlays answer.
    StepHold::RunWhileHeld(this, true);
}

void EventSystem::OnDisable() {
    StepHold::RunWhileHeld(this, false);
    // A system enabled later has taken current_ over, and disabling an earlier one must not clear
    // it.
    if (current_.get() == this) {
        current_.reset();
    }
}

void EventSystem::Update() {
    // Only the current system turns fingers into events, so a second one never clicks twice.
    if (current_.get() != this) {
        return;
    }
    for (const Touch& touch : Input::touches()) {
        ProcessTouch(touch);
    }
    if (const glm::vec2 notches = Input::mouseScrollDelta(); notches != glm::vec2(0)) {
        ProcessScroll(notches);
    }
}

// Hits are appended canvas by canvas from the top one down, so TopHit can take the first entry.
// Canvases without an active raycaster don't receive pointers.
void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<GraphicRaycaster::Hit>& out) const {
    CanvasSystem::Get().CollectCanvasesTopFirst(raycastOrder_);
    for (Canvas* canvas : raycastOrder_) {
        auto* raycaster = canvas->gameObject()->GetComponent<GraphicRaycaster>();
        if (raycaster && raycaster->isActiveAndEnabled()) {
            raycaster->Raycast(screenPoint, out);
        }
    }
}

GameObject* EventSystem::TopHit(glm::vec2 screenPoint) const {
    std::vector<GraphicRaycaster::Hit> hits;
    RaycastAll(screenPoint, hits);
    return hits.empty() ? nullptr : hits.front().graphic->gameObject();
}

// An id has an entry only while its finger is being tracked; an unknown id gives false and adds
// none.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto found = pointers_.find(pointerId);
    return found != pointers_.end() && found->second.pointerCurrentRaycast;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    if (selected_.get() == object) {
        return;
    }
    PointerEventData data;
    if (GameObject* previous = selected_.get()) {
        // Cleared before the event goes out, so a Deselect handler finds nothing selected; the new
        // object is likewise in place before Select is sent.
        selected_.reset();
        Execute(previous, PointerEventKind::Deselect, data);
    }
    selected_ = object;
    if (object) {
        Execute(object, PointerEventKind::Select, data);
    }
}

void EventSystem::SubmitText(std::string_view utf8) {
    if (GameObject* selected = selected_.get()) {
        for (const auto& component : selected->components()) {
            if (auto* receiver = dynamic_cast<TextReceiver*>(component.get());
                receiver && component->isActiveAndEnabled()) {
                receiver->OnTextInput(utf8);
            }
        }
    }
}

void EventSystem::SubmitKey(KeyCode key) {
    if (GameObject* selected = selected_.get()) {
        for (const auto& component : selected->components()) {
            if (auto* receiver = dynamic_cast<TextReceiver*>(component.get());
                receiver && component->isActiveAndEnabled()) {
                receiver->OnKey(key);
            }
        }
    }
}

GameObject* EventSystem::GetEventHandler(GameObject* start, PointerEventKind kind) {
    for (Transform* t = start ? start->transform() : nullptr; t; t = t->parent()) {
        for (const auto& component : t->gameObject()->components()) {
            auto* handler = dynamic_cast<const PointerHandler*>(component.get());
            if (handler && component->isActiveAndEnabled() && handler->Handles(kind)) {
                return t->gameObject();
            }
        }
    }
    return nullptr;
}

// Handlers are gathered before the first one runs, so calls that add or remove components can't
// upset the loop over them. One disabled by an earlier handler is still called. The result says
// whether handlers were found, not whether each was reached.
bool EventSystem::Execute(GameObject* target, PointerEventKind kind, PointerEventData& data) {
    if (!target) {
        return false;
    }
    Ref<GameObject> alive(target);
    std::vector<Ref<Component>> handlers;
    for (const auto& component : target->components()) {
        auto* handler = dynamic_cast<PointerHandler*>(component.get());
        if (handler && component->isActiveAndEnabled() && handler->Handles(kind)) {
            handlers.emplace_back(component.get());
        }
    }
    // A handler may destroy its object or its neighbours; the rest of them are skipped then.
    for (const Ref<Component>& component : handlers) {
        if (Component* live = component.get(); live && alive) {
            dynamic_cast<PointerHandler*>(live)->OnPointerEvent(kind, data);
        }
    }
    return !handlers.empty();
}

GameObject* EventSystem::ExecuteHierarchy(GameObject* start, PointerEventKind kind, PointerEventData& data) {
    GameObject* handler = GetEventHandler(start, kind);
    Execute(handler, kind, data);
    return handler;
}

void EventSystem::ProcessTouch(const Touch& touch) {
    PointerEventData& data = pointers_[touch.fingerId];
    if (touch.phase == TouchPhase::Began) {
        data = PointerEventData{};
    }
    data.pointerId = touch.fingerId;
    // Must be worked out before the position is overwritten: from (100, 50) to (104, 47) gives (4,
    // -3).
    data.delta = touch.phase == TouchPhase::Began ? glm::vec2(0) : touch.position - data.position;
    data.position = touch.position;
    data.used = false;
    // Runs ahead of Press and Release because both take their target from the raycast result
    // stored here.
    UpdateHover(data, TopHit(touch.position));
    if (touch.phase == TouchPhase::Began) {
        Press(data);
    }
    Move(data);
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        Release(data, touch.phase == TouchPhase::Canceled);
        pointers_.erase(touch.fingerId);
    }
}

void EventSystem::ProcessScroll(glm::vec2 notches) {
    // The wheel uses an event of its own, so it leaves the fingers' hover and press state alone.
    PointerEventData data;
    data.position = Input::mousePosition();
    // Turning the wheel toward the player moves a list's content up, to show what lies below, so
    // the event's y runs opposite to the wheel's.
    data.scrollDelta = glm::vec2(notches.x, -notches.y) * scrollPixelsPerNotch;
    data.pointerCurrentRaycast = TopHit(data.position);
    ExecuteHierarchy(data.pointerCurrentRaycast.get(), PointerEventKind::Scroll, data);
}

void EventSystem::Press(PointerEventData& data) {
    GameObject* hit = data.pointerCurrentRaycast.get();
    data.pressed = true;
    data.eligibleForClick = true;
    data.dragging = false;
    data.pressPosition = data.position;
    GameObject* press = ExecuteHierarchy(hit, PointerEventKind::PointerDown, data);
    // With no PointerDown handler up the hierarchy, the click handler counts as pressed, so an
    // object that handles just clicks can still match on release.
    if (!press) {
        press = GetEventHandler(hit, PointerEventKind::PointerClick);
    }
    // Pressing where nothing handles Select passes null and so clears the selection.
    SetSelectedGameObject(GetEventHandler(hit, PointerEventKind::Select));
    data.pointerPress = press;
    data.rawPointerPress = hit;
    data.pointerDrag = GetEventHandler(hit, PointerEventKind::Drag);
    Execute(data.pointerDrag.get(), PointerEventKind::InitializePotentialDrag, data);
}

void EventSystem::Move(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!data.pressed || !drag) {
        return;
    }
    // Measured from the press point, not from the last position, so slow movement adds up: with a
    // threshold of 10, a finger at (6, 8) from its press starts the drag.
    if (!data.dragging && glm::length(data.position - data.pressPosition) >= pixelDragThreshold) {
        Execute(drag, PointerEventKind::BeginDrag, data);
        data.dragging = true;
        // When a different object takes the drag, as a list does from a button in it, the pressed
        // one gets its PointerUp now and loses its click. Clearing pointerPress keeps Release from
        // sending a second PointerUp. An object that is both pressed and dragged stays eligible
        // for a click.
        if (GameObject* press = data.pointerPress.get(); press && press != drag) {
            Execute(press, PointerEventKind::PointerUp, data);
            data.eligibleForClick = false;
            data.pointerPress.reset();
        }
    }
    // The move that starts a drag also sends the first Drag, right after BeginDrag; a still finger
    // sends none.
    if (data.dragging && data.delta != glm::vec2(0)) {
        Execute(data.pointerDrag.get(), PointerEventKind::Drag, data);
    }
}

// A cancelled touch still sends PointerUp and EndDrag, so handlers can finish what they began, but
// neither a click nor a drop.
void EventSystem::Release(PointerEventData& data, bool cancelled) {
    GameObject* hit = data.pointerCurrentRaycast.get();
    GameObject* press = data.pointerPress.get();
    Execute(press, PointerEventKind::PointerUp, data);
    // The click needs the object under the finger now to lead to the same handler that was
    // pressed; sliding off before lifting gives none.
    GameObject* clickHandler = GetEventHandler(hit, PointerEventKind::PointerClick);
    if (!cancelled && press && press == clickHandler && data.eligibleForClick) {
        Execute(press, PointerEventKind::PointerClick, data);
    } else if (!cancelled && data.dragging) {
        ExecuteHierarchy(hit, PointerEventKind::Drop, data);
    }
    // EndDrag follows Drop, and the drag fields are reset after both, so a Drop handler can still
    // read what is being dragged.
    if (data.dragging) {
        Execute(data.pointerDrag.get(), PointerEventKind::EndDrag, data);
    }
    data.pressed = false;
    data.dragging = false;
    data.pointerPress.reset();
    data.pointerDrag.reset();
    // A lifted finger hovers nothing.
    UpdateHover(data, nullptr);
}

void EventSystem::UpdateHover(PointerEventData& data, GameObject* hit) {
    // Stored even when the hovered object is unchanged.
    data.pointerCurrentRaycast = hit;
    GameObject* previous = data.pointerEnter.get();
    if (previous == hit) {
        return;
    }
    // Exit the old branch and enter the new one, each up to the ancestor they share.
    for (Transform* t = previous ? previous->transform() : nullptr;
         t && !IsAncestorOrSelf(t->gameObject(), hit); t = t->parent()) {
        Execute(t->gameObject(), PointerEventKind::PointerExit, data);
    }
    // Changed between the two walks, so exit handlers see the old target and enter handlers the
    // new one. Moving from child A to child B of one panel exits A and enters B, and the panel
    // hears nothing.
    data.pointerEnter = hit;
    for (Transform* t = hit ? hit->transform() : nullptr; t && !IsAncestorOrSelf(t->gameObject(), previous);
         t = t->parent()) {
        Execute(t->gameObject(), PointerEventKind::PointerEnter, data);
    }
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::EventSystem)
