#pragma once

#include "screens/results/UIResultHandler.h"

#include "engine/core/Ref.h"

#include <cstdint>

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Zor {

// A result screen for the gold and diamonds of a game: "Confirm" takes them, "Triple" triples them for
// a rewarded advertisement. Both amounts are credited as the screen shows them. Nothing in the game
// opens it: whoever registers it gives the id it was registered under.
class UIGameOverHandler : public UIResultHandler {
public:
    static constexpr int kMultiplier = 3;

    explicit UIGameOverHandler(int32_t uiType) : UIResultHandler(uiType) {}

    void OnCreate(engine::GameObject* go) override;
    // data: the gold and the diamonds won (whole numbers).
    void OnShow(const Data& data) override;

    void OnCloseClick() const { CloseScreen(); }
    void OnTripleClick();

private:
    engine::Ref<engine::Text> _goldCnt;
    engine::Ref<engine::Text> _diamondCnt;
};

} // namespace Zor
