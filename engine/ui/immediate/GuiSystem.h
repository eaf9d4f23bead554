#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/System.h"
#include "engine/ui/immediate/GUI.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Button;
class Canvas;
class GameObject;
class GuiBehaviour;
class InputField;
class Text;

// Runs the developer GUI once a frame after the components' late step: the OnGUI of every enabled GUI
// behaviour. The controls are pooled canvas widgets on one persistent overlay canvas that sorts above
// every other: the n-th button (text field) called in a pass is the n-th pooled one, placed and
// labelled anew, and pooled controls that no call reached in the pass are hidden. So drawing, the
// pointer and typed text are the canvas's own, headless as well.
class GuiSystem final : public System {
public:
    static GuiSystem& Get();
    // Adds the system to the frame loop unless it is already there; again after a runtime reset.
    static void Install();

    void OnLateFrame() override;

    void Add(GuiBehaviour* behaviour);
    void Remove(GuiBehaviour* behaviour);

    bool Button(const GUI::Rect& position, std::string_view label);
    std::string TextField(const GUI::Rect& position, std::string_view text);

    // The overlay canvas, once a control has been called; null before.
    Canvas* canvas() const { return canvas_.get(); }

    // Above any sorting order the game's canvases use.
    static constexpr int kSortingOrder = 32767;

private:
    struct ButtonSlot {
        Ref<engine::Button> button;
        Ref<Text> label;
        // Set by the click, taken by the next call of this slot.
        bool clicked = false;
    };
    struct FieldSlot {
        Ref<InputField> field;
        // The text the last pass left in the field; anything else there is the player's edit.
        std::string shown;
    };

    GuiSystem() = default;

    bool InPass(std::string_view control) const;
    Canvas* OverlayCanvas();
    GameObject* MakeControl(const char* name);
    ButtonSlot& NextButton();
    FieldSlot& NextField();
    void HideUnused();

    std::vector<Ref<GuiBehaviour>> behaviours_;
    Ref<Canvas> canvas_;
    // Deques, so a click listener's slot stays where it is as the pool grows.
    std::deque<ButtonSlot> buttons_;
    std::deque<FieldSlot> fields_;
    size_t buttonsUsed_ = 0;
    size_t fieldsUsed_ = 0;
    bool inPass_ = false;
};

} // namespace engine
