/*
 * Plays the wait before a fight: a strip of arena pictures that rolls and stops on the chosen
 * scene, and a text with the player count and the seconds left. Creation registers two actions,
 * through which the game starts the matching display and later swaps it for the entry display. The
 * time comes from one countdown; the count comes from a chain of short countdowns, each arming the
 * next. The strip is moved in OnUpdate while rollingMap is set, until a centred cell with the
 * target scene clears it.
 */
#include "screens/matching/UIMatchingHandler.h"

#include "screens/LanguageHelper.h"
#include "screens/common/UIChildLookup.h"
#include "screens/common/UIWidgets.h"
#include "screens/matching/MatchingMapConfig.h"

#include "data/static/SDConstant.h"
#include "framework/audio/AudioMgr.h"
#include "framework/countdowns/CountdownHelper.h"
#include "framework/screens/scroll/ScrollViewCell.h"
#include "framework/screens/scroll/ScrollViewHelper.h"
#include "framework/util/StringHelper.h"
#include "framework/util/Util.h"
#include "game/Const.h"
#include "game/GameType.h"
#include "game/Main.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Text.h"

#include <algorithm>
#include <string>

namespace Zor {

namespace {

// The shortest matching the screen shows, and how far it strays from the announced time (s).
constexpr float kMinMatchTime = 2;
// An announced 4 s gives a value between 1 and 7 s, which the minimum then lifts to at least 2.
constexpr float kMatchTimeSpread = 3;
// The shortest pause between two count steps and how far each strays (s).
constexpr float kMinCountStep = 0.3f;
// With 10 s for 10 players a step lasts 0.5 to 1.5 s.
constexpr float kCountStepSpread = 0.5f;

} // namespace

void UIMatchingHandler::OnCreate(engine::GameObject* go) {
    _view = go;
    matchEnterGo = UIChildLookup::Find(go, "MatchEnterCD");
    matchingGo = UIChildLookup::Find(go, "MatchingBar");
    matchInfo = UIChildLookup::Find<engine::Text>(go, "MatchingBar/MatchInfo");
    _tips = UIChildLookup::Find<engine::Text>(go, "Tips");
    mapScrollView = UIChildLookup::Find<Framework::ScrollViewHelper>(go, "MapRolling/Scroll View");
    matchingMapCfg = UIChildLookup::Find<MatchingMapConfig>(go, "MapRolling");
    RegisterAction(Const::matchingStart, Framework::Callback<float, int>::Bind<&UIMatchingHandler::MatchingStart>(this));
    RegisterAction(Const::matchEnterStart, Framework::Callback<>::Bind<&UIMatchingHandler::MatchEnterStart>(this));
    UIWidgets::SetActive(matchEnterGo, false);
    UIWidgets::SetActive(matchingGo, false);

    const Main* main = Main::Instance.get();
    // The screen works on its own copy, or on a default configuration when there is none, in which
    // case an empty scene list keeps the strip off.
    curGameCfg = main && main->curGameConfig ? main->curGameConfig->Clone() : GameConfig();
    centerCell = nullptr;
    // The strip rolls only in a normal fight, not in the first game, and with scenes and both
    // components present. OnUpdate relies on this and uses matchingMapCfg without a test.
    rollingMap = curGameCfg.type == GameType::NormalFight && !(main && main->firstOpenGame) &&
                 !curGameCfg.sceneNames.empty() && mapScrollView && matchingMapCfg;
    if (engine::GameObject* rolling = UIChildLookup::Find(go, "MapRolling")) {
        rolling->SetActive(rollingMap);
    }
    if (!rollingMap) {
        return;
    }
    // The cell action, the scene index and rollingCount must be in place before InitContent,
    // because OnMapCellInit needs all three to give a cell its picture.
    mapScrollView->CellInitAction = [this](int idx, Framework::ScrollViewCell* cell) { OnMapCellInit(idx, cell); };
    matchingMapCfg->Init(curGameCfg.sceneNames);
    rollingCount = static_cast<int>(curGameCfg.sceneNames.size());
    const int cycles = engine::Random::Range(matchingMapCfg->minMapCountMulti, matchingMapCfg->maxMapCountMulti);
    totalMapCellCount = rollingCount * cycles;
    // One cycle more than the total is laid out, so cells remain beyond the stopping zone. With 5
    // scenes and 4 cycles the total is 20 and the strip has 25 cells, 0 to 24.
    mapScrollView->InitContent(totalMapCellCount + rollingCount);
}

void UIMatchingHandler::OnShow(const Data&) {
    UIWidgets::SetActive(matchEnterGo, false);
    if (_tips) {
        const int tipCount = StaticData::SDConstant::GetInt("MatchTip").value_or(1);
        // The upper bound is excluded, so max keeps the range from being empty: a count of 1 gives
        // the range 1 to 2 and thus Tip_1.
        const int tip = engine::Random::Range(1, std::max(tipCount, 2));
        _tips->SetText(LanguageHelper::GetText("Tip_" + std::to_string(tip)));
    }
}

void UIMatchingHandler::OnUpdate(float dt) {
    if (!rollingMap || !mapScrollView || !mapScrollView->scrollRect) {
        return;
    }
    engine::ScrollRect* scroll = mapScrollView->scrollRect.get();
    // Moves along x only, scaled by frame time: speed 0.1 over 0.02 s adds 0.002 of the strip's
    // scroll range.
    scroll->SetNormalizedPosition(scroll->normalizedPosition() + glm::vec2(1, 0) * matchingMapCfg->mapRollingSpeed * dt);
}

void UIMatchingHandler::OnClose() {
    // Both countdowns are dropped so that neither goes on updating the text of a closed screen.
    Main::RemoveCountdown(matchingTimeUpdateCDIdx);
    Main::RemoveCountdown(matchingCountUpdateCDIdx);
    rollingMap = false;
}

// Picks a total time near the announced one, a starting count and a least number of count steps,
// then starts both countdowns. The shown count stays at least one below the total throughout.
void UIMatchingHandler::MatchingStart(float time, int count) {
    UIWidgets::SetActive(matchEnterGo, false);
    UIWidgets::SetActive(matchingGo, true);
    totalMatchTime = std::max(kMinMatchTime, time + engine::Random::Range(-kMatchTimeSpread, kMatchTimeSpread));
    curMatchCount = 0;
    totalMatchCount = count;
    // For 10 players this draws 5 to 9 steps. The inner max keeps the range non-empty for one
    // player, where it gives 0.
    totalMatchCountUpdateTime = engine::Random::Range(count / 2, std::max(count, count / 2 + 1));
    curMatchCountUpdateTime = 0;
    // A repeated start replaces the running countdowns instead of adding a second pair.
    Main::RemoveCountdown(matchingTimeUpdateCDIdx);
    Main::RemoveCountdown(matchingCountUpdateCDIdx);
    if (Framework::CountdownHelper* countdowns = Main::Countdowns()) {
        matchingTimeUpdateCDIdx = countdowns->Regist(
            totalMatchTime, {}, {}, 1,
            Framework::CountdownUpdateCallback(_view.get(), [this](float left) { UpdateMatchTime(left); }));
    }
    // For 10 players the count starts between 0 and 4.
    curMatchCount = std::min(count - 1, engine::Random::Range(0, std::max(count / 2, 1)));
    UpdateMatchInfo();
    CirlceUpdateMatchCount();
    // Set here as well, so that the text is right before the countdown first reports; fractions
    // are cut, so 7.8 shows as 7.
    resumeMatchTime = static_cast<int>(totalMatchTime);
    UpdateMatchInfo();
}

void UIMatchingHandler::MatchEnterStart() {
    UIWidgets::SetActive(matchEnterGo, true);
    UIWidgets::SetActive(matchingGo, false);
}

// Arms one count step, and UpdateMatchingCount calls back here after it. The chain ends only when
// enough steps were made and the count is one below the total, so steps can go on at the cap
// without changing the number.
void UIMatchingHandler::CirlceUpdateMatchCount() {
    if (curMatchCountUpdateTime >= totalMatchCountUpdateTime && curMatchCount >= totalMatchCount - 1) {
        return;
    }
    Framework::CountdownHelper* countdowns = Main::Countdowns();
    // Also guards the division below against a total of zero.
    if (!countdowns || totalMatchCount <= 0) {
        return;
    }
    const float step = std::max(kMinCountStep, totalMatchTime / static_cast<float>(totalMatchCount) +
                                                   engine::Random::Range(-kCountStepSpread, kCountStepSpread));
    matchingCountUpdateCDIdx = countdowns->Regist(
        step, Framework::CountdownCallback(_view.get(), [this](const std::any& param) { UpdateMatchingCount(param); }));
}

void UIMatchingHandler::UpdateMatchingCount(const std::any&) {
    // Adds 1 or 2, as the upper bound is excluded, and stops one below the total.
    curMatchCount = std::min(totalMatchCount - 1, curMatchCount + engine::Random::Range(1, 3));
    UpdateMatchInfo();
    ++curMatchCountUpdateTime;
    CirlceUpdateMatchCount();
}

// Raises the count by a given amount under the same cap, without counting as a step of the chain.
void UIMatchingHandler::UpdateMatchCount(int addCount) {
    curMatchCount = std::min(totalMatchCount - 1, curMatchCount + addCount);
    UpdateMatchInfo();
}

void UIMatchingHandler::UpdateMatchTime(float resumeTime) {
    resumeMatchTime = static_cast<int>(resumeTime);
    UpdateMatchInfo();
}

void UIMatchingHandler::UpdateMatchInfo() {
    if (matchInfo) {
        matchInfo->SetText(Framework::StringHelper::Format(LanguageHelper::GetText("UIMatching_MatchingBar_MatchInfo"),
                                                           curMatchCount, totalMatchCount, resumeMatchTime));
    }
}

// Sets the centring callback before the early returns, so a cell without a picture still reports
// when it is centred.
void UIMatchingHandler::OnMapCellInit(int idx, Framework::ScrollViewCell* cell) {
    cell->OnCenterEnter = Framework::Callback<Framework::ScrollViewCell*>(
        _view.get(), [this](Framework::ScrollViewCell* centred) { OnMapCellCenter(centred); });
    if (!matchingMapCfg || rollingCount <= 0) {
        return;
    }
    // The strip repeats the scene list: with 5 scenes, cell 7 shows the scene at position 2.
    const auto found = matchingMapCfg->configsDic.find(idx % rollingCount);
    if (found == matchingMapCfg->configsDic.end()) {
        return;
    }
    Framework::Util::SetSprite(kBattleCardAtlas, cell->gameObject()->GetComponent<engine::Image>(),
                               found->second.spriteName);
}

void UIMatchingHandler::OnMapCellCenter(Framework::ScrollViewCell* cell) {
    // The slide sound plays once per newly centred cell, not again when the same cell is reported
    // twice.
    if (centerCell.get() != cell) {
        Framework::AudioMgr::PlayAudioSync(kSlideAudio, glm::vec3(0), 1);
        centerCell = cell;
    }
    if (!rollingMap || !matchingMapCfg || !mapScrollView || rollingCount <= 0) {
        return;
    }
    const auto found = matchingMapCfg->configsDic.find(cell->idx % rollingCount);
    // Stops only on the target scene and only from the last cycle of the total on: with 5 scenes
    // and a total of 20, cells below 15 roll past even if they match.
    if (found == matchingMapCfg->configsDic.end() || found->second.sceneName != curGameCfg.targetSceneName ||
        cell->idx + rollingCount < totalMapCellCount) {
        return;
    }
    // Cleared first, so OnUpdate no longer pushes the strip while it glides to the centre.
    rollingMap = false;
    engine::ScrollRect* scroll = mapScrollView->scrollRect.get();
    bool targetFound = false;
    // The speed is read before StopMovement below clears it. Without a target the strip simply
    // rests where it is.
    const glm::vec2 target = mapScrollView->GetTargetPos(targetFound, scroll ? scroll->velocity().x : 0);
    if (!targetFound) {
        return;
    }
    if (scroll) {
        // Ends the leftover inertia, which would otherwise work against the glide.
        scroll->StopMovement();
    }
    mapScrollView->StartCoroutine(mapScrollView->MoveToCenter(matchingMapCfg->toCenterSpeed, target));
}

} // namespace Zor
