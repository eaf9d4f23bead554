/*
 * Runs frames of one fixed length back to back until a limit or a quit request ends the loop.
 */
#include "engine/platform/HeadlessDriver.h"

#include "engine/core/Application.h"
#include "engine/scene/Runtime.h"

namespace engine {

int64_t HeadlessDriver::Run(int64_t maxFrames) {
    int64_t frames = 0;
    while ((maxFrames < 0 || frames < maxFrames) && !Application::isQuitRequested()) {
        Runtime::Get().Frame(frameSeconds_);
        ++frames;
    }
    // Reaching the frame limit alone does not announce a quit.
    if (Application::isQuitRequested()) {
        Runtime::Get().ApplicationQuit();
    }
    return frames;
}

} // namespace engine
