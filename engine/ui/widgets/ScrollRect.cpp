/*
 * Turns pointer events into movement of the content's anchored position, and each frame carries
 * that movement on after release. Drag, scroll and the per-frame step ask CalculateOffset how far
 * the content would leave the view, then write through SetContentPosition, which reports real
 * changes. While dragging, LateUpdate measures velocity_ from the distance moved since
 * previousPosition_; once released, it spends that velocity on gliding or springing back.
 * Normalized positions are computed from the current bounds and not stored.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/PointerEventData.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// A critically damped spring toward target that arrives in about smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when elasticity is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step has passed the target. Landing on it also zeroes the velocity, so the
    // spring does not swing to the other side. The division needs a nonzero dt, which LateUpdate
    // ensures.
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = (result - target) / dt;
    }
    return result;
}

// Pulling content past the edge moves it less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result approaches viewSize but never reaches it, and keeps the sign of the stretch. With
    // a view of 200, a stretch of 100 gives (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

} // namespace

// Only the settings are visited; velocity and drag state are runtime values.
void ScrollRect::Fields(FieldVisitor& visitor) {
    visitor("content", content);
    visitor("viewport", viewport);
    visitor("horizontal", horizontal);
    visitor("vertical", vertical);
    visitor("movementType", movementType);
    visitor("elasticity", elasticity);
    visitor("inertia", inertia);
    visitor("decelerationRate", decelerationRate);
    visitor("scrollSensitivity", scrollSensitivity);
}

bool ScrollRect::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::InitializePotentialDrag || kind == PointerEventKind::BeginDrag ||
           kind == PointerEventKind::Drag || kind == PointerEventKind::EndDrag ||
           kind == PointerEventKind::Scroll;
}

RectTransform* ScrollRect::viewRect() const {
    return viewport ? viewport.get() : gameObject()->GetComponent<RectTransform>();
}

// Needs a non-null content, which each caller checks first.
Rect ScrollRect::ContentBounds() const {
    RectTransform* view = viewRect();
    // Starts inverted, so the first corner sets both ends.
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const glm::vec3& corner : content->GetWorldCorners()) {
        // Going through world space brings the corners into the space of view->rect(), whatever
        // parents lie between the two.
        glm::vec2 local(view->transform()->InverseTransformPoint(corner));
        lo = glm::min(lo, local);
        hi = glm::max(hi, local);
    }
    // Content smaller than the view counts as the view's size, grown about the content's pivot.
    const glm::vec2 viewSize = view->rect().size();
    const glm::vec2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // With a view of 200, content of 120 and a pivot of 0.25, the missing 80 is split into 20
        // below and 60 above. The scroll range is then zero instead of negative.
        const float missing = viewSize[axis] - (hi[axis] - lo[axis]);
        if (missing > 0) {
            lo[axis] -= missing * pivot[axis];
            hi[axis] += missing * (1 - pivot[axis]);
        }
    }
    return Rect::MinMax(lo, hi);
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0);
    if (movementType == MovementType::Unrestricted || !content) {
        return offset;
    }
    const Rect view = viewRect()->rect();
    const Rect bounds = ContentBounds();
    const bool enabled[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) {
            continue;
        }
        const float lo = bounds.min()[axis] + delta[axis];
        const float hi = bounds.max()[axis] + delta[axis];
        // Bounds are at least as large as the view, so at most one side can show a gap. For a view
        // of 0 to 200 and bounds of -300 to 200, a delta of 320 puts the low edge at 20, and the
        // offset is -20.
        if (lo > view.min()[axis]) {
            offset[axis] = view.min()[axis] - lo;
        } else if (hi < view.max()[axis]) {
            offset[axis] = view.max()[axis] - hi;
        }
    }
    return offset;
}

// A locked axis keeps its current coordinate. Listeners hear only of a real change, and get the
// normalized position measured after the move.
void ScrollRect::SetContentPosition(glm::vec2 position) {
    glm::vec2 current = content->anchoredPosition();
    if (!horizontal) {
        position.x = current.x;
    }
    if (!vertical) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
        onValueChanged.Invoke(normalizedPosition());
    }
}

void ScrollRect::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
    if (!content || !isActiveAndEnabled()) {
        return;
    }
    RectTransform* view = viewRect();
    glm::vec2 local;
    switch (kind) {
    case PointerEventKind::InitializePotentialDrag:
        // A press stops a gliding content before any drag begins.
        velocity_ = glm::vec2(0);
        break;
    case PointerEventKind::BeginDrag:
        // Measured from where the press began, so the distance covered before the drag was
        // recognised counts too. If the point cannot be converted, dragging_ is not set here.
        if (view->ScreenPointToLocalPoint(data.pressPosition, pointerStartLocal_,
                                          Canvas::EventCameraOf(*this))) {
            contentStartPosition_ = content->anchoredPosition();
            dragging_ = true;
        }
        break;
    case PointerEventKind::Drag: {
        if (!dragging_ ||
            !view->ScreenPointToLocalPoint(data.position, local, Canvas::EventCameraOf(*this))) {
            break;
        }
        // Computed from the start of the drag instead of the last event, so rubber-band resistance
        // is not applied on top of itself.
        glm::vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
        // CalculateOffset measures the content where it is now, so it needs the distance from the
        // current position, not from the drag's start.
        const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
        position += offset;
        if (movementType == MovementType::Elastic) {
            const glm::vec2 viewSize = view->rect().size();
            for (int axis = 0; axis < 2; ++axis) {
                if (offset[axis] != 0) {
                    // The position is already back at the edge here; this lets part of the stretch
                    // through. An offset of -100 in a view of 200 leaves the content about 43 past
                    // the edge.
                    position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
                }
            }
        }
        SetContentPosition(position);
        break;
    }
    case PointerEventKind::EndDrag:
        dragging_ = false;
        break;
    case PointerEventKind::Scroll:
        // Leftover glide would otherwise add to the scroll step. The step is corrected in full, so
        // even elastic content stops at the edge.
        StopMovement();
        SetContentPosition(content->anchoredPosition() +
                           CalculateOffset(data.scrollDelta * scrollSensitivity) +
                           data.scrollDelta * scrollSensitivity);
        break;
    default:
        break;
    }
}

void ScrollRect::LateUpdate() {
    if (!content) {
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    // Both the spring and the velocity measurement divide by dt.
    if (dt <= 0) {
        return;
    }
    const glm::vec2 offset = CalculateOffset(glm::vec2(0));
    if (!dragging_ && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
        glm::vec2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = velocity_[axis];
                // The target is the position at which the offset becomes zero, so the spring also
                // works with inertia off.
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                // Speeds below 1 unit per second count as rest, which ends the motion instead of
                // letting it creep on.
                velocity_[axis] = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, half a second
                // keeps about 0.367, and two such halves multiply to 0.135.
                velocity_[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[axis]) < 1) {
                    velocity_[axis] = 0;
                }
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // The glide may have crossed an edge this frame, so the new position is pulled back
            // before it is applied.
            position += CalculateOffset(position - content->anchoredPosition());
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        const glm::vec2 moved = (content->anchoredPosition() - previousPosition_) / dt;
        // Blends towards the latest speed to even out jittery input. At 60 frames per second the
        // new sample weighs about a sixth; from a tenth of a second up it replaces the old value.
        velocity_ = glm::mix(velocity_, moved, std::min(1.0f, dt * 10));
    }
    // Recorded last and also when idle, so the next difference spans just one step and a new drag
    // does not start from an old position.
    previousPosition_ = content->anchoredPosition();
}

glm::vec2 ScrollRect::normalizedPosition() const {
    if (!content) {
        return glm::vec2(0);
    }
    const Rect view = viewRect()->rect();
    const Rect bounds = ContentBounds();
    glm::vec2 result(0);
    for (int axis = 0; axis < 2; ++axis) {
        const float range = bounds.size()[axis] - view.size()[axis];
        // Content that fits has no range and reads as 0, which also avoids dividing by zero. For a
        // view of 0 to 200 and bounds of -100 to 400, the result is 100 / 300.
        result[axis] = range <= 0 ? 0 : (view.min()[axis] - bounds.min()[axis]) / range;
    }
    return result;
}

// Each axis is applied and reported separately, so one call can notify twice.
void ScrollRect::SetNormalizedPosition(glm::vec2 value) {
    SetNormalizedAxis(0, value.x);
    SetNormalizedAxis(1, value.y);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    if (!content) {
        return;
    }
    const Rect view = viewRect()->rect();
    const Rect bounds = ContentBounds();
    const float range = bounds.size()[axis] - view.size()[axis];
    // Inverts normalizedPosition. With a view minimum of 0, a range of 300 and a value of 0.5, the
    // content's low edge belongs at -150. The value is not clamped.
    const float wantedMin = view.min()[axis] - value * range;
    glm::vec2 position = content->anchoredPosition();
    position[axis] += wantedMin - bounds.min()[axis];
    // Ignores tiny differences, so setting the same value again neither stops the glide nor
    // notifies.
    if (std::abs(position[axis] - content->anchoredPosition()[axis]) >= 0.01f) {
        content->SetAnchoredPosition(position);
        velocity_[axis] = 0;
        onValueChanged.Invoke(normalizedPosition());
    }
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::ScrollRect)
