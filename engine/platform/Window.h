#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

// The game's resizable SDL2 window with its OpenGL 3.3 core context.
class Window {
public:
    // Null (after a warning line) when no window or context can be made.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    // Updates the screen size from the drawable area; the driver calls it on resize.
    void SyncScreenSize();

private:
    Window(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_;
};

} // namespace engine
