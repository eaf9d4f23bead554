#pragma once

#include "framework/events/MulticastAction.h"

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>

namespace Zor {

class PlayerBonusCoinHandler;
class Role;

// A player slot, the user's or a computer opponent's: the character it controls now and its first
// one, and what it owns in a game. A slot of an opponent lives only as long as its battle's spawning
// manager, so widgets that outlive the battle hold it by Ref.
class Player : public engine::Object {
public:
    Player(int idx, bool realControll);
    ~Player();

    // Takes control of the character, unless another slot holds it; the first one becomes the slot's own.
    void SetRole(Role* role);
    // Hands control back from a borrowed character to the slot's first one, placed in front of it.
    void BackToInitRole();
    // A game starts with this many diamonds for the slot.
    void OnGameStart(int diamondInitCount);
    // The slot's character died.
    void OnRoleDead();
    // Adds to the diamonds; listeners hear every change that is not zero.
    void ChangeDiamondCount(int addCount);
    // The diamonds back to the starting count.
    void IntDiamondCount();

    // The slot's index, its key among the game's slots.
    int32_t playerIdx = 0;
    // The slot is the device's user.
    bool realControll = false;
    // The slot's character died in this game.
    bool isDead = false;
    // The slot's first character (its own fighter) and the one it controls now.
    engine::Ref<Role> initRole;
    engine::Ref<Role> curRole;
    // Coin-round tally, made at the first coin-round start.
    std::unique_ptr<PlayerBonusCoinHandler> pBonusCoin;
    // The diamond count changed; argument: the change.
    Framework::MulticastAction<int> DiamonUpdateAction;
    // The slot's character died.
    Framework::MulticastAction<> DeadAction;
    // Diamonds the slot holds in the current game, and starts a game with.
    int32_t diamondCount = 0;
    int32_t diamondInitCount = 0;
    // The slot's colour for its labels.
    engine::Color playerColor;
};

} // namespace Zor
