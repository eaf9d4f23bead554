/*
 * Puts the gold and diamonds of a finished game on screen and wires the buttons that take or
 * multiply them. OnShow hands both amounts to the inherited _reward through ShowPrize, and the
 * labels and the tripling then work from _reward.
 */
#include "screens/results/UIGameOverHandler.h"

#include "screens/common/UIChildLookup.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Text.h"

namespace Zor {

void UIGameOverHandler::OnCreate(engine::GameObject* go) {
    UIResultHandler::OnCreate(go);
    _goldCnt = UIChildLookup::Find<engine::Text>(go, "Gold/Text");
    _diamondCnt = UIChildLookup::Find<engine::Text>(go, "Diamond/Text");
    if (auto* confirm = UIChildLookup::Find<engine::Button>(go, "Confirm")) {
        confirm->onClick.AddListener([this] { OnCloseClick(); });
    }
    if (auto* triple = UIChildLookup::Find<engine::Button>(go, "Triple")) {
        triple->onClick.AddListener([this] { OnTripleClick(); });
    }
}

void UIGameOverHandler::OnShow(const Data& data) {
    // ShowPrize must run before the labels are set, because they read the amounts back from
    // _reward and not from data.
    ShowPrize(ResultReward::AmountAt(data, 0), ResultReward::AmountAt(data, 1));
    if (engine::Text* gold = _goldCnt.get()) {
        gold->SetText(ResultReward::TimesText(_reward.gold()));
    }
    if (engine::Text* diamonds = _diamondCnt.get()) {
        diamonds->SetText(ResultReward::TimesText(_reward.diamonds()));
    }
}

void UIGameOverHandler::OnTripleClick() {
    // Success closes the screen; a failed advertisement is only logged, so this code leaves the
    // screen open.
    _reward.PlayForMore(kMultiplier, [this] { CloseScreen(); },
                        [] { engine::Log::Error("play triple reward ads failed"); });
}

} // namespace Zor
