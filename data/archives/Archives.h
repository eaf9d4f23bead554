#pragma once

namespace Zor {

// The set-up of every archive from the loaded documents, in the order their set-ups depend on:
// the player first (the main object reads its privacy flag right after), then weapons and dress.
class Archives {
public:
    static void Init();
};

} // namespace Zor
