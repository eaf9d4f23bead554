#pragma once

#include <string>

namespace Zor {

// One analytics event waiting in the queue.
struct GAEvent {
    // The event id the vendor counts by.
    std::string eId;
    // The JSON record of the event, or the label of an id-only event (which is not forwarded).
    std::string content;
    // The event carries a JSON record.
    bool isAttr = false;
};

} // namespace Zor
