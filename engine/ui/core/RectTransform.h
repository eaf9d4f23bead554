#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/core/Rect.h"

#include <array>
#include <glm/glm.hpp>

namespace engine {

// The rectangle of a canvas element, placed by anchors in its parent's rectangle. It drives the x and
// y of its object's local position; z, rotation and scale stay the transform's own. Changes apply at
// once to this element and every rectangle under it, so positions read right after a change are
// current, as game code expects.
class RectTransform final : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    void Fields(FieldVisitor& visitor) override;
    void Awake() override;

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);

    // The corners' distances from their anchors: lower-left and upper-right.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in its own local space: the pivot sits at the origin.
    Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The world-space rectangle that bounds the corners (screen pixels for screen-space canvases).
    Rect WorldRect() const;

    // Where a screen point falls in this rectangle's local plane, for screen-space canvases (whose
    // world units are screen pixels). False when the plane is edge-on to the screen.
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint) const;

    RectTransform* parentRect() const;
    // Places this rectangle and every rectangle under it in their parents again.
    void Apply();

private:
    void ApplySelf();

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};
};

} // namespace engine
