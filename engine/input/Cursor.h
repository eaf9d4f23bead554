#pragma once

namespace engine {

// How the mouse pointer is held: free, or locked to the window's centre (the mouse then only turns
// things, through the "Mouse X" and "Mouse Y" axes).
enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

// The pointer's lock and visibility as the game asks for them; the windowed driver applies them, and
// without a window they are only remembered.
class Cursor {
public:
    static CursorLockMode lockState() { return lockState_; }
    static void SetLockState(CursorLockMode mode) { lockState_ = mode; }
    static bool visible() { return visible_; }
    static void SetVisible(bool visible) { visible_ = visible; }
    static void Reset() {
        lockState_ = CursorLockMode::None;
        visible_ = true;
    }

private:
    static inline CursorLockMode lockState_ = CursorLockMode::None;
    static inline bool visible_ = true;
};

} // namespace engine
