#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/events/UIEvent.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class RectTransform;

// A value between two bounds shown by a fill and a handle, set from code or by pressing and
// dragging along its fill area.
class Slider final : public Selectable {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    void Fields(FieldVisitor& visitor) override;
    void Start() override;
    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;

    float value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as 0 to 1 between the bounds.
    float normalizedValue() const;
    void SetNormalizedValue(float value);

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

private:
    int Axis() const;
    bool Reversed() const;
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& data);

    float value_ = 0;
};

} // namespace engine
