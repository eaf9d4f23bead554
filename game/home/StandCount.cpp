/*
 * Adds up frame seconds from Start until the sum exceeds the delay: with a delay of 1, steps of
 * 0.5 give false, false, then true.
 */
#include "game/home/StandCount.h"

#include "game/home/HomeMgr.h"
#include "game/home/HomeTrigger.h"

namespace Zor {

bool StandCount::Admits(const engine::Collider* other) {
    const HomeMgr* home = HomeMgr::instance.get();
    return HomeTrigger::IsPlayer(other) && home && home->endLeafing;
}

void StandCount::Start() {
    _inTrigger = true;
    _time = 0;
}

bool StandCount::Step(float seconds, float delay) {
    if (!_inTrigger) {
        return false;
    }
    _time += seconds;
    if (_time <= delay) {
        return false;
    }
    _inTrigger = false;
    return true;
}

} // namespace Zor
