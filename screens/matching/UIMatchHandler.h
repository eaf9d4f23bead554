#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace StaticData {
class SDWeapon;
}

namespace Zor {

class UIMatchSingle;

// The weapon challenge screen: one row per set match, each entered for gold with its weapon against
// computer fighters, paying diamonds once won in first place. Rows unlock one after another.
class UIMatchHandler : public Framework::IUIHandler {
public:
    static constexpr const char* kInterstitialPlacement = "game_lc";

    UIMatchHandler();
    ~UIMatchHandler() override;

    void OnCreate(engine::GameObject* go) override;
    void OnShow(const Data& data) override;
    void OnClose() override;

    void OnCloseClick();

    // Seams the home island, the top bar and the weapon station fill once they exist; each is
    // skipped while empty.
    // The diamonds flying to the top bar; only a picture, the award is credited before it starts.
    std::function<void(int)> playDiamondEffect;
    // "+award" on the top bar.
    std::function<void(int)> showDiamond;
    // Fades the top bar in (true) or out (false).
    std::function<void(bool)> fadeTopBar;
    // Equips the weapon on the user's character, as the weapon station does.
    std::function<void(const StaticData::SDWeapon&)> dressWeapon;

    // The parent of the rows.
    engine::Ref<engine::Transform> _content;
    std::vector<std::unique_ptr<UIMatchSingle>> _uiMatchSingle;

private:
    static void SetSelfInput(bool canInput);
};

} // namespace Zor
