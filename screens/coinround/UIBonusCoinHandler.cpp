/*
 * Turns the round's bus events into changes of the HUD's texts and panels. OnCreate finds the
 * widgets, puts them into their starting state and then registers the four callbacks. The clock
 * event brings its seconds along, while the coin and diamond events are mere signals whose
 * handlers read the totals from the user's player slot. The end event shows the banner and notes
 * the time, which OnLateUpdate compares with the engine clock to bring up the hint later.
 */
#include "screens/coinround/UIBonusCoinHandler.h"

#include "fighters/role/Player.h"
#include "framework/audio/AudioMgr.h"
#include "framework/time/TimeMgr.h"
#include "game/Const.h"
#include "game/Main.h"
#include "game/coinround/PlayerBonusCoinHandler.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

#include <cmath>
#include <string>

namespace Zor {

namespace {

// The user's slot's tally, or null outside a round.
const PlayerBonusCoinHandler* UserTally() {
    const Main* main = Main::Instance.get();
    const Player* self = main ? main->selfBattlePlayer.get() : nullptr;
    return self ? self->pBonusCoin.get() : nullptr;
}

} // namespace

void UIBonusCoinHandler::OnCreate(engine::GameObject* view) {
    cdHolder = UIChildLookup::Find(view, "CountdownHolder");
    cdTime = UIChildLookup::Find<engine::Text>(view, "CountdownHolder/ResumeTime");
    coinCount = UIChildLookup::Find<engine::Text>(view, "CoinHolder/CoinCount");
    diamondCount = UIChildLookup::Find<engine::Text>(view, "DiamondHolder/Count");
    battleEndHolder = UIChildLookup::Find(view, "BattleEndHolder");
    closeEndTipsBtn = UIChildLookup::Find<engine::Button>(view, "BattleEndHolder/BgMask");
    finalCD = UIChildLookup::Find(view, "FinalCD");
    finalCdText = UIChildLookup::Find<engine::Text>(view, "FinalCD/Text");
    _tips = UIChildLookup::FindDeep(battleEndHolder.get(), "Tips");

    if (engine::Button* mask = closeEndTipsBtn.get()) {
        mask->onClick.AddListener([this] { CloseEndBattleTips(); });
    }
    UIWidgets::SetActive(cdHolder, false);
    UIWidgets::SetActive(battleEndHolder, false);
    UIWidgets::SetActive(finalCD, false);
    UIWidgets::SetText(coinCount, "0");
    UIWidgets::SetText(diamondCount, "0");
    if (_tips) {
        engine::Log::Info("deactive tips");
        UIWidgets::SetActive(_tips, false);
    }
    RegisterAction(Const::bonusCoinTimerUpdate, RefreshResumeTimeAction);
    RegisterAction(Const::bonusCoinBattleEnd, OnBattleEndAction);
    RegisterAction(Const::selfEatBonusCoin, OnSelfEatCoinAction);
    RegisterAction(Const::selfEatBonusDiamond, OnSelfEatDiamondAction);
}

void UIBonusCoinHandler::OnShow(const Data& /*data*/) {
    // Without this reset, a handler shown again after a finished round would turn the hint on by
    // the old end time.
    _end = false;
    _endTime = 0;
}

void UIBonusCoinHandler::RefreshResumeTime(float time) {
    // The clock stays hidden until the first tick brings a real time; OnHide and OnClose clear the
    // flag, so the next tick activates it again.
    if (!refreshedTime) {
        refreshedTime = true;
        UIWidgets::SetActive(cdHolder, true);
    }
    // Fractions are cut off: 10.9 seconds left counts as 10 and brings up the big countdown, 11.0
    // does not, and 0.4 counts as 0 and hides it. The sound plays once per event in that range, so
    // the sender's rate sets the pace of the ticking.
    const int seconds = static_cast<int>(std::trunc(time));
    UIWidgets::SetText(cdTime, Framework::TimeMgr::FormatTimeInMin(seconds));
    const bool final = seconds > 0 && seconds <= kFinalSeconds;
    UIWidgets::SetActive(finalCD, final);
    if (final) {
        Framework::AudioMgr::PlayAudioSync(kTickSound, glm::vec3(0), 1);
    }
    UIWidgets::SetText(finalCdText, std::to_string(seconds));
}

void UIBonusCoinHandler::OnBattleEnd() {
    UIWidgets::SetActive(battleEndHolder, true);
    UIWidgets::SetActive(finalCD, false);
    _end = true;
    _endTime = engine::Time::time();
}

void UIBonusCoinHandler::OnSelfEatCoin() {
    // With no tally the text keeps its last value.
    if (const PlayerBonusCoinHandler* tally = UserTally()) {
        UIWidgets::SetText(coinCount, std::to_string(tally->bonusCoinCount()));
    }
}

void UIBonusCoinHandler::OnSelfEatDiamond() {
    if (const PlayerBonusCoinHandler* tally = UserTally()) {
        UIWidgets::SetText(diamondCount, std::to_string(tally->bonusDiamondCount()));
    }
}

void UIBonusCoinHandler::OnLateUpdate(float /*dt*/) {
    // For an end at 100.0 the hint comes on in the first frame after 103.5. _end stays true, so
    // the call repeats in later frames.
    if (_end && engine::Time::time() - _endTime > kTipsDelay) {
        UIWidgets::SetActive(_tips, true);
    }
}

void UIBonusCoinHandler::CloseEndBattleTips() {
    // The hint was looked up below this holder, so it disappears along with the banner.
    UIWidgets::SetActive(battleEndHolder, false);
}

void UIBonusCoinHandler::OnHide() {
    refreshedTime = false;
}

void UIBonusCoinHandler::OnClose() {
    // The screen framework has already dropped the four bus listeners with the screen object.
    refreshedTime = false;
}

} // namespace Zor
