#pragma once

#include "framework/events/Callback.h"

namespace engine {
class Button;
class GameObject;
struct PointerEventData;
} // namespace engine

namespace Framework {

// Shortcuts that add one event trigger per call to an object, with one entry whose listener calls the
// callback.
class UIEventHelper {
public:
    static void AddOnPointDownEvent(engine::Button* button, Callback<> callback);
    static void AddOnPointClickEvent(engine::GameObject* object,
                                     Callback<engine::PointerEventData&> callback);
    static void AddOnPointUpEvent(engine::Button* button, Callback<> callback);
    static void AddOnBeginDragEvent(engine::GameObject* object, Callback<engine::PointerEventData&> callback);
    static void AddOnDragEvent(engine::GameObject* object, Callback<engine::PointerEventData&> callback);
    static void AddOnEndDragEvent(engine::GameObject* object, Callback<engine::PointerEventData&> callback);

    // Whether the first touch is over a canvas element; call it only while a touch exists.
    static bool CheckFingerOnUI();
};

} // namespace Framework
