#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/task/Task.h"

#include <filesystem>

namespace Framework {

// Developer tool: saves what the main camera sees as a PNG in the data folder.
class VekShotScreen : public engine::Behaviour {
public:
    // Takes the picture at the end of this frame.
    void ShotScreen();

    // Where the picture goes: "shot/custom_shot_screen.png" in the app's data folder.
    static std::filesystem::path ShotPath();

private:
    engine::Task Shot();
};

} // namespace Framework
