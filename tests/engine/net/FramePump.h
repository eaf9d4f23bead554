#pragma once

#include "engine/scene/Runtime.h"

#include <chrono>
#include <functional>
#include <thread>

// Runs frames until the condition holds; network replies arrive on other threads, so it gives up only
// after a wall-clock bound far beyond any loopback reply, to keep a broken test from hanging. A frame
// advances 1/60 s while timePasses holds and no time otherwise: while a test waits for a reply that way,
// the game's clocks stand still however long the machine takes to deliver it, so what the game measures
// in frames does not depend on the machine's speed. Returns whether the condition came true.
inline bool PumpFramesUntil(const std::function<bool()>& condition, const std::function<bool()>& timePasses) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        engine::Runtime::Get().Frame(timePasses() ? 1.0f / 60.0f : 0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Frames of 1/60 s until the condition holds: the game's clocks run on while the test waits.
inline bool PumpFramesUntil(const std::function<bool()>& condition) {
    return PumpFramesUntil(condition, [] { return true; });
}
