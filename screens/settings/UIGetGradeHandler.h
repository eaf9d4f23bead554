#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace StaticData {
class SDGrade;
}

namespace Zor {

// Screen 1025, the popup of a newly reached grade: its badge, small badge and titles, and the grade's
// own effect among the screen's children.
class UIGetGradeHandler final : public Framework::IUIHandler {
public:
    static constexpr const char* kInterstitialPlacement = "game_lc";

    // The registered handler, open or not; null before start-up registered it.
    static UIGetGradeHandler* Get();

    void OnCreate(engine::GameObject* ui) override;
    // data: the grade's row (a const SDGrade*).
    void OnShow(const Data& data) override;

    void ShowGetGrade(const StaticData::SDGrade& grade);
    void OnCloseClick();

private:
    engine::Ref<engine::GameObject> _ui;
    engine::Ref<engine::Image> _getGradeIcon;
    engine::Ref<engine::Image> _getGradeName;
    engine::Ref<engine::GameObject> _barBg;
    engine::Ref<engine::Image> _barBgImage;
    engine::Ref<engine::Image> _duanwei;
    engine::Ref<engine::Text> _upgradeText;
    engine::Ref<engine::Image> _title;
};

} // namespace Zor
