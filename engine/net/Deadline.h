#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace engine {

// Calls a function on a thread of its own once a time has passed, and again at short intervals after
// that, until the deadline is destroyed: a blocking call that the function interrupts may only have
// begun to wait when it first runs.
class Deadline {
public:
    Deadline(std::chrono::milliseconds after, std::function<void()> expire);
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    // Destroyed, it stops the calls and returns once none runs.
    std::jthread thread_;
};

} // namespace engine
