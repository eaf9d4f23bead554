#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/core/CanvasStructure.h"
#include "engine/ui/core/Rect.h"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Camera;
struct Ray;

// The rectangle of a canvas element, placed by anchors in its parent's rectangle. It drives the x and
// y of its object's local position; z, rotation and scale stay the transform's own. Changes apply at
// once to this element and every rectangle under it, so positions read right after a change are
// current, as game code expects. The rectangle, its world corners and the inverse of its world matrix
// are kept between reads and worked out again only when what they come from has changed.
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
    // Both at once, from the parent's left and top edges: places the rectangle by its upper-left
    // corner, inset right and down from the parent's, at the given size.
    void SetInsetAndSizeFromParentTopLeft(glm::vec2 inset, glm::vec2 size);

    // The rectangle in its own local space: the pivot sits at the origin.
    Rect rect() const;
    // Lower-left, upper-left, upper-right, lower-right, in world space.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The world-space rectangle that bounds the corners (screen pixels for screen-space canvases).
    Rect WorldRect() const;

    // Where a screen point falls in this rectangle's plane. Without a camera the point is read in the
    // world units of screen-space canvases, screen pixels; with one, the camera's ray through the point
    // is followed and must meet the plane in front of the camera. False when the plane is edge-on to
    // the ray or behind the camera.
    bool ScreenPointToLocalPoint(glm::vec2 screenPoint, glm::vec2& localPoint,
                                 const Camera* camera = nullptr) const;
    bool ScreenPointToWorldPoint(glm::vec2 screenPoint, glm::vec3& worldPoint,
                                 const Camera* camera = nullptr) const;
    bool ContainsScreenPoint(glm::vec2 screenPoint, const Camera* camera = nullptr) const;

    RectTransform* parentRect() const;
    // The rectangles of the children, active or not, in hierarchy order.
    const std::vector<RectTransform*>& childRects() const;
    // Places this rectangle and every rectangle under it in their parents again.
    void Apply();

private:
    // What the rectangle's size and placement in its parent come from.
    struct Shape {
        glm::vec2 anchorMin;
        glm::vec2 anchorMax;
        glm::vec2 pivot;
        glm::vec2 sizeDelta;
    };
    Shape shape() const;
    // Makes a setter's change, works the rectangle out again if the change reached its shape, and
    // places it and everything under it. Defined beside the setters, its only callers.
    template <class Change>
    void Reshape(Change&& change);
    // SetInsetAndSizeFromParentEdge without placing anything.
    void SetEdgeInsetAndSize(Edge edge, float inset, float size);
    void ApplySelf();
    const glm::mat4& worldToLocal() const;
    // Meets the ray with the local plane z = 0; a line meets it on either side of its origin.
    bool MeetPlane(const Ray& ray, bool wholeLine, glm::vec3& localPoint) const;

    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 sizeDelta_{100.0f};

    CanvasStructure::Member structureMember_;
    // The parent's rectangle, found for parentTransform_ at the structure version parentVersion_.
    mutable RectTransform* parentRect_ = nullptr;
    mutable const Transform* parentTransform_ = nullptr;
    mutable uint64_t parentVersion_ = ~uint64_t(0);
    mutable std::vector<RectTransform*> childRects_;
    mutable uint64_t childRectsVersion_ = ~uint64_t(0);
    // The local rectangle; rectStamp_ changes whenever its value does (stamps are unique across all
    // rectangles), and it was worked out from the parent rectangle of stamp rectParentStamp_ (0 for
    // none).
    mutable Rect rect_;
    mutable uint64_t rectStamp_ = 0;
    mutable uint64_t rectParentStamp_ = 0;
    mutable bool rectDirty_ = true;
    // Counts changes of any rectangle's shape; with the structure version it tells a rectangle at
    // once that nothing it depends on has moved since rectEpochSeen_.
    static inline uint64_t rectEpoch_ = 0;
    mutable uint64_t rectEpochSeen_ = ~uint64_t(0);
    // World corners for the rectangle of cornersRectStamp_ and the transform's cornersWorldVersion_.
    mutable std::array<glm::vec3, 4> corners_{};
    mutable uint64_t cornersRectStamp_ = 0;
    mutable uint64_t cornersWorldVersion_ = ~uint64_t(0);
    mutable glm::mat4 worldToLocal_{1.0f};
    mutable uint64_t worldToLocalVersion_ = ~uint64_t(0);
    static inline uint64_t rectStamps_ = 0;
};

} // namespace engine
