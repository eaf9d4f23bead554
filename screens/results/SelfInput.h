#pragma once

namespace Zor {

// The move input of the user's character, which a result screen holds still while it is up.
class SelfInput {
public:
    // Switches the input on or off; nothing while the user has no character.
    static void Set(bool on);
};

} // namespace Zor
