#pragma once

#include "engine/scene/Runtime.h"

#include <chrono>
#include <functional>
#include <thread>

// Runs frames of 1/60 s until the condition holds; network replies arrive on other threads, so it
// gives up only after a wall-clock bound far beyond any loopback reply, to keep a broken test from
// hanging. Returns whether the condition came true.
inline bool PumpFramesUntil(const std::function<bool()>& condition) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        engine::Runtime::Get().Frame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
