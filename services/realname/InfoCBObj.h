#pragma once

namespace Zor {

// What the verification service knows of a user: whether the user is verified, the age, and whether
// the service forces the limits of minors on the account. Only the age decides anything.
struct InfoCBObj {
    bool authed = false;
    int age = 0;
    bool forced = false;
};

} // namespace Zor
