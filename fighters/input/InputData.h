#pragma once

#include <string>

namespace Zor {

// The input-axis names of one player slot.
struct InputData {
    // The player slot the entry was made for.
    int playerIdx = 0;
    // The names of the horizontal and vertical input axes.
    std::string horizontalAxis;
    std::string verticalAxis;
};

} // namespace Zor
