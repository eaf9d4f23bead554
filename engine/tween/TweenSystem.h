#pragma once

#include "engine/scene/System.h"

#include <memory>
#include <vector>

namespace engine {

class Object;
class Tween;

// Advances the running tweens once a frame, after the components' late step and before the canvas
// lays out, each on scaled or unscaled time as it asks.
class TweenSystem final : public System {
public:
    static TweenSystem& Get();
    // Adds the system to the frame loop unless it is already there; again after a runtime reset.
    static void Install();

    void OnLateFrame() override;

    // Starts running a tween (the shortcuts do this).
    void Add(std::shared_ptr<Tween> tween);
    // Stops running it without ending it (a sequence takes it over).
    void Remove(const Tween* tween);
    // Kills every running tween of the target; returns how many.
    int Kill(const Object* target, bool complete = false);
    // Drops every tween without ending it; for a fresh start.
    void Clear() { tweens_.clear(); }
    size_t runningCount() const { return tweens_.size(); }

private:
    TweenSystem() = default;

    std::vector<std::shared_ptr<Tween>> tweens_;
    // The tweens of the step under way, as they stood when it began.
    std::vector<std::shared_ptr<Tween>> stepping_;
};

} // namespace engine
