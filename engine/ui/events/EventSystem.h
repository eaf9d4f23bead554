#pragma once

#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/events/PointerEventKind.h"

#include <map>
#include <string_view>
#include <vector>

namespace engine {

class Canvas;
struct Touch;

// Turns each finger of the frame's input into canvas pointer events: enter and exit as it crosses
// elements, down and up, a click when it is released over what it pressed, and a drag once it has
// moved past the threshold (which makes the release no click). The mouse wheel scrolls what lies
// under the mouse. It also holds the selected element, which takes typed text.
class EventSystem final : public Behaviour {
public:
    static EventSystem* current() { return current_.get(); }

    void Fields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Every raycast target under the point, topmost first, over all canvases with a raycaster.
    void RaycastAll(glm::vec2 screenPoint, std::vector<GraphicRaycaster::Hit>& out) const;
    // Whether the finger is down over a canvas element.
    bool IsPointerOverGameObject(int pointerId) const;

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* object);
    // Typed text and editing keys for the selected element; the window sends them.
    void SubmitText(std::string_view utf8);
    void SubmitKey(KeyCode key);

    // The nearest object from start upward with a handler of the kind, or null.
    static GameObject* GetEventHandler(GameObject* start, PointerEventKind kind);
    // Gives the event to every enabled handler of the kind on the object; false when none took it.
    static bool Execute(GameObject* target, PointerEventKind kind, PointerEventData& data);
    static GameObject* ExecuteHierarchy(GameObject* start, PointerEventKind kind, PointerEventData& data);

    // Movement in pixels after which a press becomes a drag.
    float pixelDragThreshold = 10;
    // Canvas units one wheel notch scrolls.
    float scrollPixelsPerNotch = 40;

private:
    void ProcessTouch(const Touch& touch);
    void ProcessScroll(glm::vec2 notches);
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data, bool cancelled);
    void UpdateHover(PointerEventData& data, GameObject* hit);
    GameObject* TopHit(glm::vec2 screenPoint) const;

    static inline Ref<EventSystem> current_;
    std::map<int, PointerEventData> pointers_;
    Ref<GameObject> selected_;
    // The canvases of the last raycast, top first; kept so a raycast allocates nothing once warm.
    mutable std::vector<Canvas*> raycastOrder_;
};

} // namespace engine
