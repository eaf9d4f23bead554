/*
 * Attaches pointer callbacks to UI objects and tells whether the first finger is on the UI. The
 * Add methods all end in AddTrigger, which puts a new EventTrigger with a single entry on the
 * object. The button versions use the button's object and wrap a callback that takes no event
 * data. Nothing here removes a listener, so adding a callback again registers it a second time.
 */
#include "framework/screens/helpers/UIEventHelper.h"

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/widgets/Button.h"

namespace Framework {

namespace {

void AddTrigger(engine::GameObject* object, engine::PointerEventKind kind,
                Callback<engine::PointerEventData&> callback) {
    if (!object) {
        return;
    }
    // A component of its own for each call, so the entries of triggers already on the object are
    // left alone.
    auto* trigger = object->AddComponent<engine::EventTrigger>();
    engine::EventTrigger::Entry entry;
    entry.eventID = kind;
    // The listener holds its own copy of the callback, so the caller's may go out of scope.
    entry.callback.AddListener([callback](engine::PointerEventData& data) { callback(data); });
    trigger->triggers.push_back(std::move(entry));
}

// Adapts a callback without parameters to the signature AddTrigger needs by dropping the event
// data.
Callback<engine::PointerEventData&> IgnoringData(Callback<> callback) {
    return [callback](engine::PointerEventData&) { callback(); };
}

} // namespace

void UIEventHelper::AddOnPointDownEvent(engine::Button* button, Callback<> callback) {
    // A null button becomes a null object, for which AddTrigger adds nothing.
    AddTrigger(button ? button->gameObject() : nullptr, engine::PointerEventKind::PointerDown,
               IgnoringData(std::move(callback)));
}

void UIEventHelper::AddOnPointClickEvent(engine::GameObject* object,
                                         Callback<engine::PointerEventData&> callback) {
    AddTrigger(object, engine::PointerEventKind::PointerClick, std::move(callback));
}

void UIEventHelper::AddOnPointUpEvent(engine::Button* button, Callback<> callback) {
    AddTrigger(button ? button->gameObject() : nullptr, engine::PointerEventKind::PointerUp,
               IgnoringData(std::move(callback)));
}

void UIEventHelper::AddOnBeginDragEvent(engine::GameObject* object,
                                        Callback<engine::PointerEventData&> callback) {
    AddTrigger(object, engine::PointerEventKind::BeginDrag, std::move(callback));
}

void UIEventHelper::AddOnDragEvent(engine::GameObject* object, Callback<engine::PointerEventData&> callback) {
    AddTrigger(object, engine::PointerEventKind::Drag, std::move(callback));
}

void UIEventHelper::AddOnEndDragEvent(engine::GameObject* object,
                                      Callback<engine::PointerEventData&> callback) {
    AddTrigger(object, engine::PointerEventKind::EndDrag, std::move(callback));
}

bool UIEventHelper::CheckFingerOnUI() {
    engine::EventSystem* events = engine::EventSystem::current();
    // The count is tested before GetTouch(0), which needs at least one touch. Without a touch or
    // an event system the answer is false, and a second finger on the UI does not count.
    return events && engine::Input::touchCount() > 0 &&
           events->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

} // namespace Framework
