#pragma once

#include <cstdint>
#include <map>

union SDL_Event;

namespace engine {

class Window;

// Runs frames in real time: window and input events first, then the frame, paced to the target frame
// rate (60 when none is set) by sleeping off what vsync has not already waited. Keys, buttons, touches
// and the wheel go to the input state; typed text and editing keys go to the canvas's selected field.
// When the loop ends on a quit request, the behaviours hear of the quit.
class WindowedDriver {
public:
    explicit WindowedDriver(Window& window) : window_(window) {}

    // Runs until the window closes, quit is requested or, when maxFrames is not negative, that many
    // frames have run. Returns the frames run.
    int64_t Run(int64_t maxFrames);

private:
    void PumpEvents();
    void Translate(const SDL_Event& event);
    // Size changes, focus and minimising; the last two reach the behaviours as focus and pause.
    void TranslateWindowEvent(uint8_t windowEvent);
    // Keeps the input method's composition window at the selected field.
    void PlaceComposition();
    // The small touch id of an SDL finger: the lowest one free, 0 first.
    int FingerId(int64_t sdlFinger, bool pressing);

    Window& window_;
    std::map<int64_t, int> fingers_;
    bool paused_ = false;
};

} // namespace engine
