/*
 * Writes the stderr line before trying the box, so the message is already out while the box waits
 * to be closed or fails to open.
 */
#include "app/StartupAlert.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

void StartupAlert::Show(const std::string& text, bool windowed) {
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    std::fprintf(stderr, "vurovir: %s\n", line.c_str());
    if (windowed && SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "VuroVir", text.c_str(), nullptr) != 0) {
        engine::Log::Warning(std::string("StartupAlert: no message box: ") + SDL_GetError());
    }
}
