#pragma once

#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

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

    // The parent of the rows.
    engine::Ref<engine::Transform> _content;
    std::vector<std::unique_ptr<UIMatchSingle>> _uiMatchSingle;

private:
    static void SetSelfInput(bool canInput);
};

} // namespace Zor
