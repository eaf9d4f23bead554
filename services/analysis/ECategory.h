#pragma once

#include <string_view>

namespace Zor {

// The kind of an analytics record.
enum class ECategory { Event = 0, Timeline = 1 };

// The name a record carries for its category: "Event" or "Timeline".
constexpr std::string_view CategoryName(ECategory category) {
    return category == ECategory::Timeline ? "Timeline" : "Event";
}

} // namespace Zor
