#pragma once

#include "framework/events/Callback.h"

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/events/PointerHandler.h"
#include "engine/ui/widgets/RaycastFilter.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Camera;
class PolygonCollider2D;
} // namespace engine

namespace Framework {

// A button whose hit area is the polygon outline among its children rather than its rectangle.
class UnRegularBtn final : public engine::Behaviour,
                           public engine::PointerHandler,
                           public engine::RaycastFilter {
public:
    void Start() override;
    bool Handles(engine::PointerEventKind kind) const override;
    void OnPointerEvent(engine::PointerEventKind kind, engine::PointerEventData& data) override;
    bool IsRaycastLocationValid(glm::vec2 screenPoint) const override;

    void AddListener(const Callback<>& callback);
    void RemoveListener(const Callback<>& callback);
    void SetUICamera(engine::Camera* camera);

    // Whether the screen point, in this object's rectangle coordinates, lies inside the polygon by
    // the even-odd rule.
    bool ContainsPoint(const std::vector<glm::vec2>& polyPoints, glm::vec2 p) const;
    // The even-odd rule on a point already in the polygon's coordinates.
    static bool EvenOdd(const std::vector<glm::vec2>& polyPoints, glm::vec2 p);

    engine::Ref<engine::PolygonCollider2D> polygonCollider;
    std::vector<Callback<>> _callback;
    engine::Ref<engine::Camera> _uiCamera;
};

} // namespace Framework
