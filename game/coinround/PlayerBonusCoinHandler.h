#pragma once

#include <cstdint>

namespace Zor {

class Player;

// A player slot's coin-round tally: the coins and diamonds it pushed off the arena this round. The
// user's slot tells the coin-round screen about every gain over the event bus.
class PlayerBonusCoinHandler {
public:
    // A fresh tally of the slot for a new coin round.
    void Reset(Player* owner);
    // The slot pushed off a coin, or a diamond, worth count.
    void EatBonusCoin(int count);
    void EatBonusDiamond(int count);

    int32_t bonusCoinCount() const { return bonusCoinCount_; }
    int32_t bonusDiamondCount() const { return bonusDiamondCount_; }

    // The slot this tally belongs to; it owns the tally, so it outlives it.
    Player* player = nullptr;

private:
    // Raises the event when the slot is the device's user.
    void TellUser(int eventId) const;

    int32_t bonusCoinCount_ = 0;
    int32_t bonusDiamondCount_ = 0;
};

} // namespace Zor
