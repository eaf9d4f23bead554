/*
 * Turns SDL's event queue into engine input and steps the runtime in real time. Each turn of Run
 * drains the queue through PumpEvents and Translate, then runs one frame, then sleeps until that
 * frame's time is used up, so a frame sees the input that arrived before it. Positions are
 * converted from window points, y down, to drawable pixels, y up; PlaceComposition converts the
 * other way. The finger map and the pause flag carry state from one event to the next.
 */
#include "engine/platform/WindowedDriver.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Screen.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/events/EventSystem.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <thread>

namespace engine {

namespace {

// Serves both as the pace when no target rate is set and as the assumed length of the first frame.
constexpr int kDefaultFrameRate = 60;

// Letters, digits and function keys map by offset, which needs KeyCode to list each of these runs
// in unbroken order: SDLK_c is 2 past SDLK_a, so it becomes the code 2 past KeyCode::A. Keys
// without a mapping give None.
KeyCode ToKeyCode(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    }
    switch (key) {
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    default:
        return KeyCode::None;
    }
}

// SDL numbers the middle button before the right one, while the engine takes right as 1 and middle
// as 2. Other buttons give -1, which the caller drops.
int MouseButton(uint8_t sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}

} // namespace

int64_t WindowedDriver::Run(int64_t maxFrames) {
    using Clock = std::chrono::steady_clock;
    int64_t frames = 0;
    Clock::time_point last = Clock::now();
    // A negative maxFrames sets no limit and 0 runs no frame. A quit request is checked only
    // between frames, so one that arrives in PumpEvents still lets that frame finish.
    while ((maxFrames < 0 || frames < maxFrames) && !Application::isQuitRequested()) {
        PumpEvents();
        Clock::time_point now = Clock::now();
        double elapsed = std::chrono::duration<double>(now - last).count();
        last = now;
        // The first frame has no previous one to measure from.
        float frameSeconds = frames == 0 ? 1.0f / kDefaultFrameRate : static_cast<float>(elapsed);
        Runtime::Get().Frame(frameSeconds, elapsed);
        ++frames;

        // A target of zero or less means none is set, which also keeps the division below from
        // meeting zero.
        int rate = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : kDefaultFrameRate;
        auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
        // The deadline counts from the frame's start, so time spent in the frame, vsync included,
        // is already deducted. At 60 frames a second the budget is about 16.7 ms: a 10 ms frame
        // sleeps about 6.7 ms, and a 20 ms frame does not sleep at all.
        std::this_thread::sleep_until(now + budget);
    }
    // Reaching maxFrames alone does not tell the behaviours of a quit.
    if (Application::isQuitRequested()) {
        Runtime::Get().ApplicationQuit();
    }
    return frames;
}

void WindowedDriver::PumpEvents() {
    // A locked pointer stays in place and reports only its movement.
    const SDL_bool locked = Cursor::lockState() == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE;
    // The mode is set only when it differs from the one SDL already has.
    if (SDL_GetRelativeMouseMode() != locked) {
        SDL_SetRelativeMouseMode(locked);
    }
    SDL_ShowCursor(Cursor::visible() ? SDL_ENABLE : SDL_DISABLE);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        Translate(event);
    }
}

int WindowedDriver::FingerId(int64_t sdlFinger, bool pressing) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) {
        return it->second;
    }
    // Only a press may claim an id; a move or release of an unknown finger gives -1 and is
    // ignored.
    if (!pressing) {
        return -1;
    }
    int id = 0;
    // Tries 0, 1, 2 and so on until no held finger has the number. With fingers on 0 and 1,
    // lifting the first and pressing another gives the new one 0 again.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const auto& entry) { return entry.second == id; })) {
        ++id;
    }
    fingers_[sdlFinger] = id;
    return id;
}

void WindowedDriver::PlaceComposition() {
    EventSystem* events = EventSystem::current();
    GameObject* selected = events ? events->currentSelectedGameObject() : nullptr;
    auto* rect = selected ? selected->GetComponent<RectTransform>() : nullptr;
    // Without a selected object that has a rectangle, the input area stays where it was last put.
    if (!rect) {
        return;
    }
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window_.handle(), &windowWidth, &windowHeight);
    // Screen pixels from the bottom to window points from the top.
    const float sx = static_cast<float>(windowWidth) / static_cast<float>(std::max(Screen::width(), 1));
    const float sy = static_cast<float>(windowHeight) / static_cast<float>(std::max(Screen::height(), 1));
    const Rect field = rect->WorldRect();
    // SDL wants the top edge, which is y plus height in the upward system. In a 960 point window
    // with 1920 pixels, a field at y 200 and 100 high has its top at (1920 - 200 - 100) * 0.5 =
    // 810 points.
    SDL_Rect area{static_cast<int>(field.x * sx),
                  static_cast<int>((static_cast<float>(Screen::height()) - field.y - field.height) * sy),
                  static_cast<int>(field.width * sx), static_cast<int>(field.height * sy)};
    SDL_SetTextInputRect(&area);
}

void WindowedDriver::TranslateWindowEvent(uint8_t windowEvent) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        window_.SyncScreenSize();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        Runtime::Get().ApplicationFocus(windowEvent == SDL_WINDOWEVENT_FOCUS_GAINED);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: {
        // Restored also follows a maximise or un-maximise; only leaving the minimised state resumes.
        const bool paused = windowEvent == SDL_WINDOWEVENT_MINIMIZED;
        // Passes on changes only: maximising a normal window compares false with false and sends
        // nothing, while restoring a minimised one sends a resume.
        if (paused != paused_) {
            paused_ = paused;
            Runtime::Get().ApplicationPause(paused);
        }
        break;
    }
    default:
        break;
    }
}

void WindowedDriver::Translate(const SDL_Event& event) {
    int windowWidth = 1;
    int windowHeight = 1;
    // Asked anew for each event, since a resize earlier in the same queue may have changed the
    // size.
    SDL_GetWindowSize(window_.handle(), &windowWidth, &windowHeight);
    // Window points to drawable pixels, with y flipped to count from the bottom.
    auto toScreen = [&](float x, float y) {
        float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(windowWidth, 1));
        float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(windowHeight, 1));
        // With 540 by 960 points over 1080 by 1920 pixels, the point (100, 60) becomes (200, 1920
        // - 120) = (200, 1800).
        return glm::vec2(x * sx, static_cast<float>(Screen::height()) - y * sy);
    };
    switch (event.type) {
    case SDL_QUIT:
        Application::Quit();
        break;
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window.event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        KeyCode key = ToKeyCode(event.key.keysym.sym);
        // Auto-repeat is kept from the input state, so a held key counts as one press there.
        if (!event.key.repeat) {
            Input::InjectKey(key, event.type == SDL_KEYDOWN);
        }
        // Editing keys repeat while held, as in any text field.
        EventSystem* events = EventSystem::current();
        if (events && event.type == SDL_KEYDOWN && key != KeyCode::None) {
            events->SubmitKey(key);
        }
        break;
    }
    case SDL_TEXTINPUT:
        // Committed text, from the keyboard or from the input method once a composition is chosen.
        if (EventSystem* events = EventSystem::current()) {
            events->SubmitText(event.text.text);
        }
        break;
    case SDL_TEXTEDITING:
        // A composition is under way: the input method draws it in its own window, kept by the field.
        PlaceComposition();
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports its values with the opposite sign, so this turns them back to
        // the normal direction.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Input::InjectMouseScroll(glm::vec2(event.wheel.preciseX, event.wheel.preciseY) * flip);
        break;
    }
    case SDL_MOUSEMOTION:
        // Touches arrive again as mouse events; they are taken as touches only.
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            Input::InjectMousePosition(
                toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            // Subtracting the converted origin cancels the height offset and leaves only scale and
            // flip: moving 10 points down at two pixels a point gives 1900 - 1920 = -20.
            Input::InjectMouseDelta(toScreen(static_cast<float>(event.motion.xrel),
                                             static_cast<float>(event.motion.yrel)) -
                                    toScreen(0, 0));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && MouseButton(event.button.button) >= 0) {
            // The position goes in before the button, so the press is placed where it happened
            // even if no motion event came first.
            Input::InjectMousePosition(
                toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            Input::InjectMouseButton(MouseButton(event.button.button), event.type == SDL_MOUSEBUTTONDOWN);
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int id = FingerId(static_cast<int64_t>(event.tfinger.fingerId), event.type == SDL_FINGERDOWN);
        if (id < 0) {
            break;
        }
        // SDL gives finger positions as fractions of the window, so the window size is not needed:
        // y 0.25 on a 1920 pixel screen is 1440 from the bottom.
        glm::vec2 position(event.tfinger.x * static_cast<float>(Screen::width()),
                           (1.0f - event.tfinger.y) * static_cast<float>(Screen::height()));
        Input::TouchAction action = event.type == SDL_FINGERDOWN ? Input::TouchAction::Down
                                    : event.type == SDL_FINGERUP ? Input::TouchAction::Up
                                                                 : Input::TouchAction::Move;
        Input::InjectTouch(id, action, position);
        if (event.type == SDL_FINGERUP) {
            // Erased only after the release was sent under its id; from here on the next finger
            // may take that id.
            fingers_.erase(static_cast<int64_t>(event.tfinger.fingerId));
        }
        break;
    }
    default:
        break;
    }
}

} // namespace engine
