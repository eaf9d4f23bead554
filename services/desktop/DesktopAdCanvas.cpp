#include "services/desktop/DesktopAdCanvas.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/CanvasScaler.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"

namespace Zor {

engine::GameObject* DesktopAdCanvas::Make(const std::string& name, int sortingOrder) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->AddComponent<engine::RectTransform>();
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = object->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = kReferenceSize;
    // Matching the height makes 1280 units span any window from bottom to top, while the width in
    // units follows the window's shape: about 2276 in a 16:9 window.
    scaler->matchWidthOrHeight = 1;
    object->AddComponent<engine::GraphicRaycaster>();
    // The object outlives scene changes, so it stays until it is destroyed explicitly, as
    // DesktopAdPanel and DesktopAdStrip do.
    engine::DontDestroyOnLoad(object);
    return object;
}

engine::Image* DesktopAdCanvas::Box(engine::GameObject* parent, const std::string& name, glm::vec2 anchorMin,
                                    glm::vec2 anchorMax, glm::vec2 position, glm::vec2 size,
                                    engine::Color color) {
    engine::GameObject* object = engine::GameObject::Create(name, parent->transform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetAnchoredPosition(position);
    // The size is added to the span between the anchors. Anchors 0 to 1 across with a width of -40
    // give the parent's width less 40; equal anchors span nothing, so the size is then the box's
    // real size.
    rect->SetSizeDelta(size);
    auto* image = object->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Text* DesktopAdCanvas::Label(engine::GameObject* parent, const std::string& text, int fontSize,
                                     engine::Color color) {
    engine::GameObject* object = engine::GameObject::Create("Label", parent->transform());
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->SetAnchors(glm::vec2(0), glm::vec2(1));
    rect->SetSizeDelta(glm::vec2(0));
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->alignment = engine::Text::Anchor::MiddleCenter;
    label->color = color;
    // The label covers its whole parent, so it must let clicks through to a button's box beneath
    // it.
    label->raycastTarget = false;
    return label;
}

engine::Button* DesktopAdCanvas::MakeButton(engine::GameObject* parent, const std::string& name,
                                            const std::string& label, glm::vec2 anchor, glm::vec2 position,
                                            glm::vec2 size, engine::Color color) {
    // The same anchor is passed twice, so size is the button's full size.
    engine::Image* box = Box(parent, name, anchor, anchor, position, size, color);
    Label(box->gameObject(), label, 30);
    return box->gameObject()->AddComponent<engine::Button>();
}

} // namespace Zor
