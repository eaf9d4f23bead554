/*
 * Reads a cadence such as "3#5" and tells whether a match count falls on it: 3, 8, 13 and so on.
 */
#include "services/ads/AdsGameCountIntervalParams.h"

#include <charconv>
#include <cstdlib>
#include <optional>

namespace Zor {

namespace {

// The whole text as a decimal integer; nothing for an empty text, trailing characters or overflow.
std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    if (!text.empty() && text.front() == '+') {
        // from_chars takes no leading plus sign. Only the start moves, so end stays right.
        text.remove_prefix(1);
    }
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

AdsGameCountIntervalParams AdsGameCountIntervalParams::Parse(std::string_view text) {
    AdsGameCountIntervalParams params;
    const size_t mark = text.find('#');
    if (mark == std::string_view::npos || text.find('#', mark + 1) != std::string_view::npos) {
        return params;
    }
    const std::optional<int> start = ParseInt(text.substr(0, mark));
    const std::optional<int> step = ParseInt(text.substr(mark + 1));
    // Both numbers or neither: one bad half keeps both defaults.
    if (start && step) {
        params.startCount = *start;
        params.interval = *step;
    }
    return params;
}

bool AdsGameCountIntervalParams::IsDue(int gameCount) const {
    // Widened first, because the difference of two ints, or the absolute value of the smallest
    // one, can overflow an int.
    const long long distance = static_cast<long long>(gameCount) - startCount;
    if (distance < 0) {
        return false;
    }
    const long long step = std::llabs(static_cast<long long>(interval));
    // Zero is split off to avoid a division by zero.
    return step == 0 ? distance == 0 : distance % step == 0;
}

} // namespace Zor
