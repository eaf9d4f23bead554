#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace Zor {

// Screen 1004, the currency bar: gold and diamond counts, "+N" pop-ups, the bursts where flying icons
// arrive, the grade badge with the nickname, and the fade used by full-screen panels.
class UITopHandler final : public Framework::IUIHandler {
public:
    static constexpr const char* kGradeAtlas = "Assets/ABData/Textures/UI/UIGrade.png";
    static constexpr const char* kGoldEffect = "Assets/ABData/Effects/texiao/Vemt/UI-jinbi-baodian";
    static constexpr const char* kDiamondEffect = "Assets/ABData/Effects/texiao/Vemt/UI-zuanshi-baodian";
    // A burst is gone this long after it started.
    static constexpr float kEffectLife = 1;
    // From this tap on the gold bar, every tap shows the device id.
    static constexpr int kDeviceIdTaps = 10;

    void OnCreate(engine::GameObject* ui) override;
    void OnShow(const Data& data) override;
    // Both counts of the purse; the diamonds an open win screen still offers are left out.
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

private:
    // "+N" on the pop-up object and its animation from the start.
    static void ShowPopup(engine::GameObject* popup, int amount);
    // A burst of the effect under the effect layer, at the icon, gone after kEffectLife.
    void PlayEffect(const std::string& path, const engine::RectTransform* at);
    void PlayFade(const char* state);
    void OnBottomClick();
    // The developer grant of the "Container/MoreGold" button: only while the developer switch allows it.
    void OnMoreGoldClick();
    static bool MoreGoldAllowed();

    // The screen object.
    engine::Ref<engine::GameObject> _ui;
    // The gold and diamond counts.
    engine::Ref<engine::Text> _goldText;
    engine::Ref<engine::Text> _diamondText;
    // The "+N" pop-ups.
    engine::Ref<engine::GameObject> _showGold;
    engine::Ref<engine::GameObject> _showDiamond;
    // The screen's animator, for the fade.
    engine::Ref<engine::Animator> _anim;
    // The grade badge and the nickname.
    engine::Ref<engine::Image> _gradeIcon;
    engine::Ref<engine::Text> _name;
    // The developer grant's button, shown only behind its switch.
    engine::Ref<engine::GameObject> _moreGold;
    // Taps on the gold bar since the screen last closed.
    int _clickBottomCnt = 0;
    engine::Ref<engine::RectTransform> _goldCoin;
    engine::Ref<engine::RectTransform> _diamond;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::RectTransform> _effectRT;
};

} // namespace Zor
