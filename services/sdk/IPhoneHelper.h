#pragma once

namespace Zor {

// The store-review hook of the review screen. No store review is offered on these platforms.
class IPhoneHelper {
public:
    static void ShowReview() {}
};

} // namespace Zor
