#pragma once

namespace engine {

// The size of the window's drawable area in pixels; without a window, a fixed 1280 × 720 so screen
// maths behaves the same headless.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    // Set by the window when it opens or is resized.
    static void SetSize(int width, int height);
    static void Reset() { SetSize(kDefaultWidth, kDefaultHeight); }

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

} // namespace engine
