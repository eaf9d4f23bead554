/*
 * Adds up a slot's coin-round gains and raises an event after each addition. The event carries no
 * amount, and the tally is updated first, so a listener that reads the slot finds the new total.
 */
#include "game/coinround/PlayerBonusCoinHandler.h"

#include "fighters/role/Player.h"
#include "framework/events/EventMgr.h"
#include "game/Const.h"
#include "game/Main.h"

namespace Zor {

void PlayerBonusCoinHandler::Reset(Player* owner) {
    player = owner;
    bonusCoinCount_ = 0;
    bonusDiamondCount_ = 0;
}

void PlayerBonusCoinHandler::EatBonusCoin(int count) {
    bonusCoinCount_ += count;
    TellUser(Const::selfEatBonusCoin);
}

void PlayerBonusCoinHandler::EatBonusDiamond(int count) {
    bonusDiamondCount_ += count;
    TellUser(Const::selfEatBonusDiamond);
}

// Gains of other slots are counted without an event.
void PlayerBonusCoinHandler::TellUser(int eventId) const {
    if (!player || !player->realControll) {
        return;
    }
    Main* main = Main::Instance.get();
    if (main && main->eventMgr) {
        main->eventMgr->TriggerAction<>(eventId);
    }
}

} // namespace Zor
