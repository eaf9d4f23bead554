#pragma once

#include <ctime>

namespace bench {

// The processor time this thread has used, in seconds: on a machine shared with other work it counts
// only the measured code's own time, not the time it waited for a processor.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace bench
