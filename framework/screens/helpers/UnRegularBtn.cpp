/*
 * Turns clicks into callbacks for a button whose hit area is a polygon. Start caches the collider
 * found among the children. IsRaycastLocationValid then checks each queried screen point against
 * its outline, and OnPointerEvent runs the listeners when a click arrives.
 */
#include "framework/screens/helpers/UnRegularBtn.h"

#include "engine/render/components/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/PolygonCollider2D.h"

#include <algorithm>

namespace Framework {

void UnRegularBtn::Start() {
    polygonCollider = gameObject()->GetComponentInChildren<engine::PolygonCollider2D>(true);
}

bool UnRegularBtn::Handles(engine::PointerEventKind kind) const {
    return kind == engine::PointerEventKind::PointerClick;
}

void UnRegularBtn::OnPointerEvent(engine::PointerEventKind kind, engine::PointerEventData&) {
    if (kind != engine::PointerEventKind::PointerClick) {
        return;
    }
    // Iterates over a copy, because a callback may add or remove listeners while it runs, which
    // would invalidate iterators into _callback.
    for (const Callback<>& callback : std::vector(_callback)) {
        callback();
    }
}

// Until Start has found a collider, no point is valid.
bool UnRegularBtn::IsRaycastLocationValid(glm::vec2 screenPoint) const {
    const engine::PolygonCollider2D* shape = polygonCollider.get();
    return shape && ContainsPoint(shape->points, screenPoint);
}

void UnRegularBtn::AddListener(const Callback<>& callback) {
    _callback.push_back(callback);
}

void UnRegularBtn::RemoveListener(const Callback<>& callback) {
    std::erase(_callback, callback);
}

void UnRegularBtn::SetUICamera(engine::Camera* camera) {
    _uiCamera = camera;
}

bool UnRegularBtn::ContainsPoint(const std::vector<glm::vec2>& polyPoints, glm::vec2 p) const {
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    glm::vec2 local;
    return rect && rect->ScreenPointToLocalPoint(p, local, _uiCamera.get()) && EvenOdd(polyPoints, local);
}

bool UnRegularBtn::EvenOdd(const std::vector<glm::vec2>& polyPoints, glm::vec2 p) {
    const size_t n = polyPoints.size();
    bool inside = false;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 a = polyPoints[i];
        const glm::vec2 b = polyPoints[(i + 1) % n];
        if (a.y == b.y) {
            continue;
        }
        // The range includes the lower end and excludes the upper one, so a ray through a vertex
        // joining two rising edges counts one crossing, not two.
        if (p.y < std::min(a.y, b.y) || p.y >= std::max(a.y, b.y)) {
            continue;
        }
        // The x where the edge meets the point's height. For the square (0,0), (4,0), (4,4), (0,4)
        // and the point (1,2), only the crossing at x = 4 lies to the right, so one flip leaves it
        // inside.
        const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (p.x < x) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace Framework

ENGINE_REGISTER_COMPONENT(Framework::UnRegularBtn)
