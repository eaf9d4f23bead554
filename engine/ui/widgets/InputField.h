#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/events/TextReceiver.h"
#include "engine/ui/events/UIEvent.h"
#include "engine/ui/widgets/Selectable.h"

#include <string>

namespace engine {

class Graphic;
class Text;

// A one-line text entry. Pressing it selects it and starts the platform's text input (so Chinese
// comes through the input method); typing appends up to the character limit, Backspace removes the
// last character, Return or selecting something else ends the edit.
class InputField final : public Selectable, public TextReceiver {
public:
    void Fields(FieldVisitor& visitor) override;
    void Start() override;
    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, PointerEventData& data) override;
    void OnTextInput(std::string_view utf8) override;
    void OnKey(KeyCode key) override;

    const std::string& text() const { return text_; }
    // Sets the text, cut to the limit, and reports the change.
    void SetText(std::string text);
    bool isFocused() const { return focused_; }

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    // The most characters (code points) it takes; 0 for no limit.
    int characterLimit = 0;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

private:
    void Change(std::string text);
    void EndEdit();
    void UpdateLabel();

    std::string text_;
    bool focused_ = false;
};

} // namespace engine
