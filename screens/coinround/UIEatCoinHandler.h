#pragma once

#include "framework/events/Callback.h"
#include "framework/screens/IUIHandler.h"

#include "engine/core/Ref.h"

namespace engine {
class Animator;
class RectTransform;
class Text;
} // namespace engine

namespace Zor {

class GameResMng;

// The coin counter over the user's fall home through the coin rain: the gold the player had, and a
// "+N" of the coins caught in this fall that pops with every catch.
class UIEatCoinHandler : public Framework::IUIHandler {
public:
    // The animator state that pops the counter.
    static constexpr const char* kEatCoinState = "EatCoin";

    void OnCreate(engine::GameObject* view) override;
    void OnShow(const Data& data) override;
    void OnClose() override;

    // A catch of the spawning manager; the total shown is its running count, so addCount is not read.
    void EatCoinAction(int addCount);

    engine::Ref<engine::Text> addCoin;
    engine::Ref<engine::Text> originCoin;
    engine::Ref<engine::RectTransform> bottom;
    // The first animator of the view, its root included.
    engine::Ref<engine::Animator> _animator;

private:
    // The spawning manager listened to since the creation; the round's managers may go first.
    engine::Ref<GameResMng> _subscribed;
    Framework::Callback<int> EatCoinListener = Framework::Callback<int>::Bind<&UIEatCoinHandler::EatCoinAction>(this);
};

} // namespace Zor
