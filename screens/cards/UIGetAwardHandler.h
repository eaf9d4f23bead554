#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace StaticData {
class SDBattleCard;
}

namespace Zor {

// Screen 1020, the popup presenting a battle card's award that is not a currency: its icon on a blue
// glow (the free award) or a gold one (the extra award), its name and what it brings.
class UIGetAwardHandler final : public Framework::IUIHandler {
public:
    static constexpr const char* kInterstitialPlacement = "game_lc";
    static constexpr const char* kBannerPlacement = "banner";

    void OnCreate(engine::GameObject* ui) override;
    // data: the card (const StaticData::SDBattleCard*) and whether its free award (bool) is shown.
    void OnShow(const Data& data) override;
    void OnClose() override;

    // The registered handler, open or not; null before start-up registered it.
    static UIGetAwardHandler* Get();

    void ShowGetAward(const StaticData::SDBattleCard& row, bool isNormal);
    // The slogan of the award type; empties "Desc" first, which only the defence fills.
    std::string RefreshDesc(int awardType);

private:
    engine::Ref<engine::GameObject> _ui;
    engine::Ref<engine::Image> _getAwardIcon;
    engine::Ref<engine::Text> _getAwardName;
    // The glows behind the icon: blue for the free award, gold for the extra one.
    engine::Ref<engine::GameObject> _blueIcon;
    engine::Ref<engine::GameObject> _goldIcon;
    engine::Ref<engine::Text> _slogan;
    // The ribbon the slogan is written on.
    engine::Ref<engine::GameObject> _sloganRibbon;
    engine::Ref<engine::Text> _desc;
};

} // namespace Zor
