#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/core/Rect.h"
#include "engine/ui/events/PointerHandler.h"
#include "engine/ui/events/UIEvent.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;

// Moves its content inside its viewport by dragging. Released, the content glides on and slows down
// (inertia) and, when elastic, springs back inside the viewport's bounds.
class ScrollRect final : public Behaviour, public PointerHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    void Fields(FieldVisitor& visitor) override;
    void LateUpdate() override;
    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;

    glm::vec2 velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 value) { velocity_ = value; }
    void StopMovement() { velocity_ = glm::vec2(0); }
    bool dragging() const { return dragging_; }

    // 0 to 1 along each axis: 0 shows the content's left or bottom edge, 1 its right or top edge.
    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(0, value); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(1, value); }

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    // Seconds the spring takes to pull the content back.
    float elasticity = 0.1f;
    bool inertia = true;
    // The share of velocity left after one second.
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    UIEvent<glm::vec2> onValueChanged;

private:
    RectTransform* viewRect() const;
    // The content's bounds in the viewport's local space.
    Rect ContentBounds() const;
    // What moving the content by delta would need to keep it inside the viewport.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 position);
    void SetNormalizedAxis(int axis, float value);

    glm::vec2 velocity_{0};
    bool dragging_ = false;
    glm::vec2 pointerStartLocal_{0};
    glm::vec2 contentStartPosition_{0};
    glm::vec2 previousPosition_{0};
};

} // namespace engine
