/*
 * Runs each GUI behaviour's OnGUI between resetting the pool counters and hiding the controls left
 * over. A control call takes the next slot of its pool, builds the widgets if the slot has none,
 * then places and shows them. Slots are matched by call order alone, so a control that appears or
 * vanishes shifts the later ones of its kind onto other slots. Clicks and edits arrive outside the
 * call and wait in the slot or the field until a later pass reads them.
 */
#include "engine/ui/immediate/GuiSystem.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/Canvas.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/immediate/GuiBehaviour.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr Color kBackground{0.15f, 0.15f, 0.15f, 0.8f};
constexpr Color kFieldBackground{0.05f, 0.05f, 0.05f, 0.85f};
constexpr Color kLabel = Color::White();
constexpr int kFontSize = 24;
// The field's text keeps clear of its edges.
constexpr float kFieldPadding = 6;

// A text filling its parent, inset by padding on every side.
Text* MakeLabel(GameObject* parent, Text::Anchor alignment, float padding) {
    GameObject* object = GameObject::Create("Label", parent->transform());
    auto* rect = object->AddComponent<RectTransform>();
    // Anchored to opposite corners, the label follows its parent's size: with padding 6, a parent
    // 200 wide leaves 188 for text.
    rect->SetAnchors(glm::vec2(0), glm::vec2(1));
    rect->SetOffsetMin(glm::vec2(padding));
    rect->SetOffsetMax(glm::vec2(-padding));
    auto* text = object->AddComponent<Text>();
    text->fontSize = kFontSize;
    text->alignment = alignment;
    text->color = kLabel;
    // The label covers the control, so it must not be a raycast target; the pointer then hits the
    // image on the control itself.
    text->raycastTarget = false;
    return text;
}

// The pass's next slot of a pool, which grows by one when the pass has used every slot it holds.
template <class Slot>
Slot& NextSlot(std::deque<Slot>& pool, size_t& used) {
    if (used == pool.size()) {
        pool.emplace_back();
    }
    return pool[used++];
}

// Hides a pooled control that no call reached in the pass.
void Hide(Component* control) {
    if (control && control->gameObject()->activeSelf()) {
        control->gameObject()->SetActive(false);
    }
}

// Places a control's rectangle from the screen's upper-left corner, y down.
void Place(GameObject* control, const GUI::Rect& position) {
    auto* rect = control->GetComponent<RectTransform>();
    // The y is negated because anchored positions grow upward: a position of (10, 20) becomes (10,
    // -20). This relies on the upper-left anchors and pivot set in MakeControl.
    rect->SetAnchoredPosition({position.x, -position.y});
    rect->SetSizeDelta({position.width, position.height});
    if (!control->activeSelf()) {
        control->SetActive(true);
    }
}

} // namespace

GuiSystem& GuiSystem::Get() {
    static GuiSystem system;
    return system;
}

void GuiSystem::Install() {
    Runtime::Get().AddSystem(&Get());
}

void GuiSystem::Add(GuiBehaviour* behaviour) {
    // A behaviour is listed once however often it is added, so it gets a single OnGUI call per
    // pass.
    if (std::find(behaviours_.begin(), behaviours_.end(), behaviour) == behaviours_.end()) {
        behaviours_.emplace_back(behaviour);
    }
}

void GuiSystem::Remove(GuiBehaviour* behaviour) {
    std::erase_if(behaviours_,
                  [behaviour](const Ref<GuiBehaviour>& entry) { return entry.get() == behaviour; });
}

void GuiSystem::OnLateFrame() {
    buttonsUsed_ = 0;
    fieldsUsed_ = 0;
    inPass_ = true;
    // A behaviour's OnGUI may enable or disable others; this pass draws those it started with.
    const std::vector<Ref<GuiBehaviour>> pass = behaviours_;
    for (const Ref<GuiBehaviour>& entry : pass) {
        // Checked at each turn rather than when the copy is made, since an earlier OnGUI in this
        // pass may have disabled this behaviour.
        if (GuiBehaviour* behaviour = entry.get(); behaviour && behaviour->isActiveAndEnabled()) {
            behaviour->OnGUI();
        }
    }
    inPass_ = false;
    HideUnused();
}

bool GuiSystem::InPass(std::string_view control) const {
    if (!inPass_) {
        Log::Error("GUI: " + std::string(control) + " called outside OnGUI");
    }
    return inPass_;
}

bool GuiSystem::Button(const GUI::Rect& position, std::string_view label) {
    if (!InPass("Button")) {
        return false;
    }
    ButtonSlot& slot = NextButton();
    Place(slot.button->gameObject(), position);
    if (slot.label->text() != label) {
        slot.label->SetText(std::string(label));
    }
    // Reading the click also clears it, so one click gives true in a single pass.
    return std::exchange(slot.clicked, false);
}

std::string GuiSystem::TextField(const GUI::Rect& position, std::string_view text) {
    if (!InPass("TextField")) {
        return std::string(text);
    }
    FieldSlot& slot = NextField();
    Place(slot.field->gameObject(), position);
    InputField& field = *slot.field;
    // Text that differs from what the last pass left is the player's edit and wins over the
    // argument. If "ab" was shown and the player adds "c", the call returns "abc". A caller that
    // then passes "ab" again, ignoring the result, finds the field equal to shown and has the edit
    // overwritten with "ab".
    std::string result = field.text() != slot.shown ? field.text() : std::string(text);
    if (field.text() != result) {
        field.SetText(result);
    }
    // Read back from the field rather than from result, so a change the field itself makes to the
    // text is not taken for an edit next time.
    slot.shown = field.text();
    return result;
}

Canvas* GuiSystem::OverlayCanvas() {
    if (canvas_) {
        return canvas_.get();
    }
    // A runtime reset destroyed the canvas and every control on it.
    buttons_.clear();
    fields_.clear();
    GameObject* object = GameObject::Create("GUI");
    object->AddComponent<RectTransform>();
    auto* canvas = object->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    object->AddComponent<GraphicRaycaster>();
    DontDestroyOnLoad(object);
    canvas_ = canvas;
    return canvas;
}

GameObject* GuiSystem::MakeControl(const char* name) {
    GameObject* object = GameObject::Create(name, OverlayCanvas()->transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(glm::vec2(0, 1), glm::vec2(0, 1));
    rect->SetPivot(glm::vec2(0, 1));
    return object;
}

GuiSystem::ButtonSlot& GuiSystem::NextButton() {
    // This must come before a slot is taken: making a new canvas clears both pools, which would
    // leave a reference to a slot dangling.
    OverlayCanvas();
    ButtonSlot& slot = NextSlot(buttons_, buttonsUsed_);
    if (!slot.button || !slot.label) {
        GameObject* object = MakeControl("Button");
        object->AddComponent<Image>()->color = kBackground;
        auto* button = object->AddComponent<engine::Button>();
        // The listener keeps a reference to the slot itself, so slots may be appended or cleared
        // with their canvas, but not moved or erased singly.
        button->onClick.AddListener([&slot] { slot.clicked = true; });
        slot = {button, MakeLabel(object, Text::Anchor::MiddleCenter, 0), false};
    }
    return slot;
}

GuiSystem::FieldSlot& GuiSystem::NextField() {
    OverlayCanvas();
    FieldSlot& slot = NextSlot(fields_, fieldsUsed_);
    if (!slot.field) {
        GameObject* object = MakeControl("TextField");
        object->AddComponent<Image>()->color = kFieldBackground;
        auto* field = object->AddComponent<InputField>();
        field->textComponent = MakeLabel(object, Text::Anchor::MiddleLeft, kFieldPadding);
        slot = {field, ""};
    }
    return slot;
}

void GuiSystem::HideUnused() {
    // Slots from the used count onward were not reached: with five pooled and three used, those at
    // indices 3 and 4 are hidden.
    for (size_t i = buttonsUsed_; i < buttons_.size(); ++i) {
        // A click nobody collected is dropped, or it would fire for whichever button next takes
        // this slot.
        buttons_[i].clicked = false;
        Hide(buttons_[i].button.get());
    }
    for (size_t i = fieldsUsed_; i < fields_.size(); ++i) {
        Hide(fields_[i].field.get());
    }
}

} // namespace engine
