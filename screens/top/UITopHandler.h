#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
} // namespace engine

namespace Zor {

// Screen 1004, the currency bar: gold and diamond counts, "+N" pop-ups, the bursts where flying icons
// arrive, the grade badge with the nickname, and the fade used by full-screen panels.
class UITopHandler final : public Framework::IUIHandler {
public:
    void OnCreate(engine::GameObject* ui) override;
    void OnShow(const Data& data) override;
    void OnRefresh() override;
    void OnClose() override;

    // The registered handler, open or not; null before start-up registered it.
    static UITopHandler* Get();

    void RefreshGrade();
    void ShowGold(int gold);
    void ShowDiamond(int diamond);
    void PlayGoldEffect();
    void PlayDiamondEffect();
    void FadeOut();
    void FadeIn();

    // The anchors flying icons go to and start from; null while the screen is closed.
    engine::RectTransform* goldCoin() const;
    engine::RectTransform* diamond() const;
    engine::RectTransform* rectTransform() const;
    engine::RectTransform* effectRT() const;
};

} // namespace Zor
