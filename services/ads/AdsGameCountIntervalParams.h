#pragma once

#include <string_view>

namespace Zor {

// The match-count cadence of a placement: due at match startCount since launch and every interval
// matches after it. The SDK hands it over as an extra parameter, "start#interval".
struct AdsGameCountIntervalParams {
    // The cadence in the text, or the default one when the text is not two integers joined by '#'.
    static AdsGameCountIntervalParams Parse(std::string_view text);

    // Whether the placement is due at this match count. An interval of 0 passes only the start match;
    // a negative one counts as its absolute value.
    bool IsDue(int gameCount) const;

    // The first match count since launch at which the placement may show.
    int startCount = 2;
    // The step, in matches, between showings.
    int interval = 2;
};

} // namespace Zor
