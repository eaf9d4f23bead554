#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/events/PointerHandler.h"

namespace engine {

class Graphic;

// A widget the player presses. Its target graphic is tinted by state: normal, highlighted under the
// finger, pressed, or disabled when it (or a canvas group above it) is not interactable.
class Selectable : public Behaviour, public PointerHandler {
public:
    enum class Transition { None = 0, ColorTint = 1 };
    struct ColorBlock {
        Color normalColor = Color::White();
        Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
        Color pressedColor{0.78f, 0.78f, 0.78f, 1};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

        void Fields(FieldVisitor& visitor);
    };

    void Fields(FieldVisitor& visitor) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable itself and under groups that allow interaction.
    bool IsInteractable() const;

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

protected:
    void RefreshTint();

    bool hovered_ = false;
    bool pressed_ = false;

private:
    bool interactable_ = true;
};

} // namespace engine
