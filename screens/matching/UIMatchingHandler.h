#pragma once

#include "framework/screens/IUIHandler.h"
#include "game/GameConfig.h"

#include "engine/core/Ref.h"

#include <any>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Framework {
class ScrollViewCell;
class ScrollViewHelper;
} // namespace Framework

namespace Zor {

class MatchingMapConfig;

// The matching screen over the load of every fight but the first: a count of players found climbing
// towards the number of fighters, the seconds of matching left, a tip, and in arena fights a
// roulette of arena pictures that stops on the arena about to be played.
class UIMatchingHandler : public Framework::IUIHandler {
public:
    // The picture atlas of the roulette's cells.
    static constexpr const char* kBattleCardAtlas = "Assets/ABData/Textures/UI/BattleCard.png";
    static constexpr const char* kSlideAudio = "Assets/ABData/Audios/slide.ogg";

    UIMatchingHandler() = default;

    void OnCreate(engine::GameObject* go) override;
    void OnShow(const Data& data) override;
    void OnUpdate(float dt) override;
    void OnClose() override;

    // Event 6: matching starts, lasting about totalMatchTime, for totalMatchCount fighters.
    void MatchingStart(float totalMatchTime, int totalMatchCount);
    // Event 5: matching is over, the entry countdown runs.
    void MatchEnterStart();

    void OnMapCellInit(int idx, Framework::ScrollViewCell* cell);
    void OnMapCellCenter(Framework::ScrollViewCell* cell);
    // Per-second step of the matching-time countdown.
    void UpdateMatchTime(float resumeTime);
    void UpdateMatchingCount(const std::any&);
    void UpdateMatchCount(int addCount);

    // The entry countdown and the matching panel.
    engine::Ref<engine::GameObject> matchEnterGo;
    engine::Ref<engine::GameObject> matchingGo;
    engine::Ref<engine::Text> matchInfo;
    engine::Ref<engine::Text> _tips;
    engine::Ref<Framework::ScrollViewHelper> mapScrollView;
    engine::Ref<MatchingMapConfig> matchingMapCfg;
    // Players found so far, players in the fight.
    int curMatchCount = 0;
    int totalMatchCount = 0;
    // Count steps planned and done.
    int totalMatchCountUpdateTime = 0;
    int curMatchCountUpdateTime = 0;
    // The screen's matching duration (s) and the whole seconds left shown.
    float totalMatchTime = 0;
    int resumeMatchTime = 0;
    // Countdown ids of the matching time and of the next count step; -1 for none.
    int matchingTimeUpdateCDIdx = -1;
    int matchingCountUpdateCDIdx = -1;
    // The roulette strip is rolling.
    bool rollingMap = false;
    // Scenes in one cycle of the strip, and cycles times scenes.
    int rollingCount = 0;
    int totalMapCellCount = 0;
    // The configuration of the game being loaded.
    GameConfig curGameCfg;
    // The cell last seen in the centre.
    engine::Ref<Framework::ScrollViewCell> centerCell;

private:
    void CirlceUpdateMatchCount();
    void UpdateMatchInfo();

    // The screen object: countdowns and cell callbacks are bound to it, so none fires after it is gone.
    engine::Ref<engine::GameObject> _view;
};

} // namespace Zor
