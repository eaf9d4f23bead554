#pragma once

#include <string>
#include <string_view>

namespace engine {

// The immediate-mode developer controls, called from GuiBehaviour::OnGUI: each call places one
// control for this frame, and a control not called in a frame's pass is not shown. They are drawn
// and pressed as canvas widgets above every other canvas.
class GUI {
public:
    // A control's place in screen pixels: its upper-left corner from the screen's upper-left corner
    // (y down, as immediate-mode GUIs measure), and its size.
    struct Rect {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };

    // A button with the label; true in the pass that follows its click.
    static bool Button(const Rect& position, std::string_view label);
    // A one-line text field showing text; returns the text as the player has edited it, otherwise text.
    static std::string TextField(const Rect& position, std::string_view text);
};

} // namespace engine
