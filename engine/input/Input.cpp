/*
 * Turns queued input events into per-frame key, button, touch and axis state. The Inject calls
 * append to a queue in one shared InputState; BeginFrame clears last frame's changes, runs the
 * queue through Apply and then eases the axes, and the getters read the result. Apply returns
 * false for an event that has to wait, and BeginFrame puts that one back in the queue. Apply also
 * mirrors the left mouse button and touch 0 into each other.
 */
#include "engine/input/Input.h"

#include "engine/core/Log.h"
#include "engine/input/Cursor.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr int kMouseButtons = 3;
constexpr float kAxisSensitivity = 3.0f;
// Units of the mouse axes per pixel of movement.
constexpr float kMouseAxisPerPixel = 0.1f;

struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
    // Whether it already changed this frame.
    bool changed = false;
};

enum class EventKind { Key, MouseButton, MouseMove, MouseScroll, MouseDelta, Touch };

// One queued event, whose kind decides which fields count: code is a key, a button or a finger id,
// and position also carries wheel notches or mouse movement. The Inject calls fill the fields by
// position, so their order matters.
struct Event {
    EventKind kind;
    int code = 0;
    bool down = false;
    Input::TouchAction action = Input::TouchAction::Down;
    glm::vec2 position{0.0f};
};

struct InputState {
    std::array<ButtonState, static_cast<size_t>(KeyCode::Count)> keys{};
    std::array<ButtonState, kMouseButtons> mouse{};
    glm::vec2 mousePosition{0.0f};
    glm::vec2 mouseScroll{0.0f};
    glm::vec2 mouseDelta{0.0f};
    std::vector<Touch> touches;
    std::vector<Event> queue;
    float horizontal = 0;
    float vertical = 0;
};

InputState& State() {
    static InputState state;
    return state;
}

// False when the button already changed this frame and the event has to wait for the next.
bool ApplyButton(ButtonState& button, bool down) {
    // A repeated press or release is used up without raising down or up again.
    if (button.held == down) {
        return true;
    }
    if (button.changed) {
        return false;
    }
    button.held = down;
    button.down = down;
    button.up = !down;
    button.changed = true;
    return true;
}

// The pointer reaches into the touches vector, so it holds only until a touch is added or removed.
Touch* FindTouch(int fingerId) {
    auto& touches = State().touches;
    auto it = std::find_if(touches.begin(), touches.end(),
                           [fingerId](const Touch& t) { return t.fingerId == fingerId; });
    return it == touches.end() ? nullptr : &*it;
}

bool ApplyTouch(int fingerId, Input::TouchAction action, const glm::vec2& position) {
    Touch* touch = FindTouch(fingerId);
    bool ending = action == Input::TouchAction::Up || action == Input::TouchAction::Cancel;
    if (touch && (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)) {
        // The finger lifted this frame; whatever follows belongs to the next.
        return false;
    }
    if (action == Input::TouchAction::Down) {
        if (!touch) {
            State().touches.push_back({fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
        }
        return true;
    }
    // A move or lift of a finger that is not on the screen is dropped, not kept for later.
    if (!touch) {
        return true;
    }
    // A finger that landed this frame must be seen as Began first; its lift waits until BeginFrame
    // has made it Stationary.
    if (ending && touch->phase == TouchPhase::Began) {
        return false;
    }
    // Several moves in one frame add up: x going from 10 to 13 to 17 gives 3 + 4 = 7.
    touch->deltaPosition += position - touch->position;
    touch->position = position;
    if (ending) {
        touch->phase = action == Input::TouchAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
    } else if (touch->phase != TouchPhase::Began && touch->deltaPosition != glm::vec2(0.0f)) {
        touch->phase = TouchPhase::Moved;
    }
    return true;
}

bool Apply(const Event& event) {
    InputState& state = State();
    switch (event.kind) {
    case EventKind::Key:
        return ApplyButton(state.keys[static_cast<size_t>(event.code)], event.down);
    case EventKind::MouseButton: {
        ButtonState& button = state.mouse[static_cast<size_t>(event.code)];
        if (!ApplyButton(button, event.down)) {
            return false;
        }
        // Reached only when the button event was not postponed, so touch 0 does not change ahead
        // of the button.
        if (event.code == 0) {
            ApplyTouch(0, event.down ? Input::TouchAction::Down : Input::TouchAction::Up,
                       state.mousePosition);
        }
        return true;
    }
    case EventKind::MouseMove:
        state.mousePosition = event.position;
        if (state.mouse[0].held) {
            ApplyTouch(0, Input::TouchAction::Move, event.position);
        }
        return true;
    case EventKind::MouseScroll:
        state.mouseScroll += event.position;
        return true;
    case EventKind::MouseDelta:
        state.mouseDelta += event.position;
        return true;
    case EventKind::Touch:
        if (!ApplyTouch(event.code, event.action, event.position)) {
            return false;
        }
        if (event.code == 0) {
            state.mousePosition = event.position;
            // Up and Cancel both release mouse button 0, while a move leaves it alone.
            if (event.action != Input::TouchAction::Move) {
                ApplyButton(state.mouse[0], event.action == Input::TouchAction::Down);
            }
        }
        return true;
    }
    return true;
}

float Held(KeyCode a, KeyCode b) {
    const auto& keys = State().keys;
    return keys[static_cast<size_t>(a)].held || keys[static_cast<size_t>(b)].held ? 1.0f : 0.0f;
}

// Moves value toward target by at most 3 * dt and lands on it exactly once it is that close. With
// dt 0.1 the step is 0.3: 0.9 toward 1 gives 1, and 0.5 toward -1 restarts from 0 and gives -0.3.
// A target of 0 is no reversal, so 0.5 glides to 0.2 and then to 0.
float Ease(float value, float target, float dt) {
    if (target != 0 && value * target < 0) {
        value = 0;
    }
    float step = kAxisSensitivity * dt;
    return std::abs(target - value) <= step ? target : value + std::copysign(step, target - value);
}

const ButtonState* Key(KeyCode key) {
    // A negative value would become huge in this cast, so the one comparison below rejects both
    // ends.
    auto index = static_cast<size_t>(key);
    return index < State().keys.size() ? &State().keys[index] : nullptr;
}

const ButtonState* Mouse(int button) {
    return button >= 0 && button < kMouseButtons ? &State().mouse[static_cast<size_t>(button)] : nullptr;
}

} // namespace

void Input::InjectKey(KeyCode key, bool down) {
    if (key != KeyCode::None && key != KeyCode::Count) {
        State().queue.push_back({EventKind::Key, static_cast<int>(key), down});
    }
}

void Input::InjectMouseButton(int button, bool down) {
    if (button >= 0 && button < kMouseButtons) {
        State().queue.push_back({EventKind::MouseButton, button, down});
    }
}

void Input::InjectMousePosition(const glm::vec2& position) {
    State().queue.push_back({EventKind::MouseMove, 0, false, TouchAction::Move, position});
}

void Input::InjectTouch(int fingerId, TouchAction action, const glm::vec2& position) {
    State().queue.push_back({EventKind::Touch, fingerId, false, action, position});
}

void Input::InjectMouseScroll(const glm::vec2& notches) {
    State().queue.push_back({EventKind::MouseScroll, 0, false, TouchAction::Move, notches});
}

void Input::InjectMouseDelta(const glm::vec2& pixels) {
    State().queue.push_back({EventKind::MouseDelta, 0, false, TouchAction::Move, pixels});
}

void Input::BeginFrame(float unscaledDeltaTime) {
    InputState& state = State();
    for (ButtonState& key : state.keys) {
        key.down = key.up = key.changed = false;
    }
    for (ButtonState& button : state.mouse) {
        button.down = button.up = button.changed = false;
    }
    state.mouseScroll = glm::vec2(0.0f);
    state.mouseDelta = glm::vec2(0.0f);
    // Ended touches stayed readable for one frame and go now. This must come before the loop
    // below, which would turn them into Stationary ones that stay on.
    std::erase_if(state.touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = glm::vec2(0.0f);
    }
    // Postponed events are pushed onto state.queue during the loop, so the loop walks a separate
    // vector; pushing onto the one being walked could invalidate its iterators.
    std::vector<Event> events = std::move(state.queue);
    state.queue.clear();
    for (const Event& event : events) {
        if (!Apply(event)) {
            state.queue.push_back(event);
        }
    }
    // Eased last, because GetAxisRaw reads the keys the events above have just changed.
    state.horizontal = Ease(state.horizontal, GetAxisRaw("Horizontal"), unscaledDeltaTime);
    state.vertical = Ease(state.vertical, GetAxisRaw("Vertical"), unscaledDeltaTime);
}

void Input::Reset() {
    // Keys and touches that were held vanish without an up flag or an Ended phase.
    State() = InputState{};
    Cursor::Reset();
}

bool Input::GetKey(KeyCode key) {
    return Key(key) && Key(key)->held;
}
bool Input::GetKeyDown(KeyCode key) {
    return Key(key) && Key(key)->down;
}
bool Input::GetKeyUp(KeyCode key) {
    return Key(key) && Key(key)->up;
}
bool Input::GetMouseButton(int button) {
    return Mouse(button) && Mouse(button)->held;
}
bool Input::GetMouseButtonDown(int button) {
    return Mouse(button) && Mouse(button)->down;
}
bool Input::GetMouseButtonUp(int button) {
    return Mouse(button) && Mouse(button)->up;
}
glm::vec2 Input::mousePosition() {
    return State().mousePosition;
}
glm::vec2 Input::mouseScrollDelta() {
    return State().mouseScroll;
}
glm::vec2 Input::mouseDelta() {
    return State().mouseDelta;
}

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

const Touch& Input::GetTouch(int index) {
    static const Touch none{};
    const auto& touches = State().touches;
    // The index is a place in this frame's list, not a finger id. The returned reference points
    // into that list, so copy the touch to keep it past the next BeginFrame.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input::GetTouch: no touch " + std::to_string(index));
        return none;
    }
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return State().touches;
}

float Input::GetAxisRaw(std::string_view axis) {
    if (axis == "Horizontal") {
        // Opposite keys cancel: D and A held together give 1 - 1 = 0.
        return Held(KeyCode::D, KeyCode::RightArrow) - Held(KeyCode::A, KeyCode::LeftArrow);
    }
    if (axis == "Vertical") {
        return Held(KeyCode::W, KeyCode::UpArrow) - Held(KeyCode::S, KeyCode::DownArrow);
    }
    if (axis == "Mouse X") {
        return State().mouseDelta.x * kMouseAxisPerPixel;
    }
    if (axis == "Mouse Y") {
        return State().mouseDelta.y * kMouseAxisPerPixel;
    }
    Log::Error("Input: no axis named " + std::string(axis));
    return 0;
}

float Input::GetAxis(std::string_view axis) {
    if (axis == "Horizontal") {
        return State().horizontal;
    }
    if (axis == "Vertical") {
        return State().vertical;
    }
    return GetAxisRaw(axis);
}

} // namespace engine
