/*
 * Keeps the text of an entry field and its editing state. Select gives focus if the field is
 * interactable, and only then do typed text and keys have an effect; Deselect or Return ends the
 * edit. Typing, Backspace and SetText all go through Change, which applies the limit, updates the
 * label and reports the new text. There is no caret: editing happens at the end of the text.
 */
#include "engine/ui/widgets/InputField.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/text/Utf8.h"
#include "engine/ui/widgets/Text.h"

#include <SDL.h>

namespace engine {

namespace {

void SetPlatformTextInput(bool on) {
    // Without SDL's video subsystem running, text input is left alone.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

std::u32string Limited(std::u32string codes, int limit) {
    if (limit > 0 && codes.size() > static_cast<size_t>(limit)) {
        codes.resize(limit);
    }
    return codes;
}

} // namespace

void InputField::Fields(FieldVisitor& visitor) {
    Selectable::Fields(visitor);
    visitor("textComponent", textComponent);
    visitor("placeholder", placeholder);
    visitor("characterLimit", characterLimit);
    visitor("text", text_);
}

void InputField::Start() {
    // Fields gives text_ to the visitor directly, not through Change, so the label and placeholder
    // are brought in line here.
    UpdateLabel();
}

bool InputField::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Select || kind == PointerEventKind::Deselect ||
           Selectable::Handles(kind);
}

void InputField::OnPointerEvent(PointerEventKind kind, PointerEventData& data) {
    if (kind == PointerEventKind::Select) {
        focused_ = IsInteractable();
        SetPlatformTextInput(focused_);
    } else if (kind == PointerEventKind::Deselect) {
        EndEdit();
    } else {
        Selectable::OnPointerEvent(kind, data);
    }
}

void InputField::OnTextInput(std::string_view utf8) {
    if (focused_) {
        Change(text_ + std::string(utf8));
    }
}

void InputField::OnKey(KeyCode key) {
    if (!focused_) {
        return;
    }
    if (key == KeyCode::Backspace && !text_.empty()) {
        std::u32string codes = Utf8::Decode(text_);
        // Working on code points removes a whole character of several bytes, not just its last
        // byte.
        codes.pop_back();
        Change(Utf8::Encode(codes));
    } else if (key == KeyCode::Return) {
        EventSystem* events = EventSystem::current();
        // While this object is the selected one, Return clears the selection, so that the event
        // system does not go on counting it as selected; Deselect then ends the edit.
        if (events && events->currentSelectedGameObject() == gameObject()) {
            events->SetSelectedGameObject(nullptr);
        } else {
            EndEdit();
        }
    }
}

void InputField::SetText(std::string text) {
    Change(std::move(text));
}

void InputField::Change(std::string text) {
    std::string limited = Utf8::Encode(Limited(Utf8::Decode(text), characterLimit));
    // The comparison comes after the cut, so typing into a full field changes nothing and reports
    // nothing.
    if (limited == text_) {
        return;
    }
    text_ = std::move(limited);
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::EndEdit() {
    if (!focused_) {
        return;
    }
    // Focus is dropped before the listeners run, so a second call returns early and onEndEdit
    // fires once for each edit.
    focused_ = false;
    SetPlatformTextInput(false);
    onEndEdit.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent.get()) {
        label->SetText(text_);
    }
    if (Graphic* hint = placeholder.get()) {
        hint->SetEnabled(text_.empty());
    }
}

} // namespace engine

ENGINE_REGISTER_COMPONENT(engine::InputField)
