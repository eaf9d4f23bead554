#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"
#include "engine/ui/events/PointerHandler.h"

#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace engine {
class RectTransform;
class ScrollRect;
} // namespace engine

namespace Framework {

class ScrollViewCell;

// Turns a one-direction scroll view into a list of equal cells that starts and ends with a cell in
// the middle and, when a fling slows down, glides the nearest cell in the direction of motion to the
// middle.
class ScrollViewHelper final : public engine::Behaviour, public engine::PointerHandler {
public:
    // Flings at this speed or faster keep going before the snap.
    static constexpr float kSnapSpeed = 400;

    void Fields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void LateUpdate() override;
    bool Handles(engine::PointerEventKind kind) const override;
    void OnPointerEvent(engine::PointerEventKind kind, engine::PointerEventData& data) override;

    // Builds cnt cells from the template; none (after an error line) for a two-direction view.
    std::optional<std::vector<ScrollViewCell*>> InitContent(int cnt);
    // The content position that centres the first cell past the middle (speed ≤ 0 on a horizontal
    // list) or the one before it; found is false when there is none.
    glm::vec2 GetTargetPos(bool& found, float speed) const;
    // Moves the content toward the target by the fraction interpolate × frame time each frame until
    // it is there.
    engine::Task MoveToCenter(float interpolate, glm::vec2 target);

    glm::vec2 cellSize{0};
    float space = 0;
    glm::vec3 centerScale{1};
    bool allowCenterScale = true;
    bool focusOnCenter = true;
    engine::Ref<engine::GameObject> cellTmplate;
    engine::Ref<engine::ScrollRect> scrollRect;
    float _scorllSize = 0;
    glm::vec2 _centerPos{0};
    std::vector<engine::Ref<engine::RectTransform>> _cellRTList;
    engine::Ref<engine::RectTransform> _contentRT;
    bool _isHorizontal = true;
    bool _isAutoScroll = false;
    std::function<void(int, ScrollViewCell*)> CellInitAction;
    bool _isDrag = false;

private:
    engine::Coroutine _glide;
};

} // namespace Framework
