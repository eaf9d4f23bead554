#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"

#include <SDL2/SDL.h>

namespace engine {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height) {
    // The input fields show only committed text, so an input method shows its composition itself.
    SDL_SetHint(SDL_HINT_IME_INTERNAL_EDITING, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Warning(std::string("Window: no video (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Warning(std::string("Window: cannot open (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Warning(std::string("Window: no OpenGL 3.3 core context (") + SDL_GetError() + ")");
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // Vsync where the system offers it; the driver's own pacing covers the rest.
    SDL_GL_SetSwapInterval(1);
    // Text input runs only while an input field has the focus, so game keys never reach an input method.
    SDL_StopTextInput();
    std::unique_ptr<Window> result(new Window(window, context));
    result->SyncScreenSize();
    return result;
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

void Window::SyncScreenSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    Screen::SetSize(width, height);
}

} // namespace engine
