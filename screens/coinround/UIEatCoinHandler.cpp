/*
 * Keeps a running "+N" of caught coins beside the gold the player had when the screen was shown.
 * OnCreate finds the widgets and subscribes to the spawning manager, whose catches then arrive in
 * EatCoinAction until OnClose unsubscribes. The gold figure is written in OnShow only, so catches
 * move just the "+N".
 */
#include "screens/coinround/UIEatCoinHandler.h"

#include "data/archives/PlayerArchive.h"
#include "game/Main.h"
#include "game/spawning/GameResMng.h"
#include "screens/common/UIChildLookup.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/RectTransform.h"
#include "engine/ui/widgets/Text.h"

#include <string>

namespace Zor {

void UIEatCoinHandler::OnCreate(engine::GameObject* view) {
    addCoin = UIChildLookup::Find<engine::Text>(view, "Bottom/AddCoin");
    originCoin = UIChildLookup::Find<engine::Text>(view, "Bottom/OriginCoin");
    bottom = UIChildLookup::Find<engine::RectTransform>(view, "Bottom");
    _animator = view ? view->GetComponentInChildren<engine::Animator>(true) : nullptr;
    if (engine::Text* text = addCoin.get()) {
        text->SetText("+0");
    }
    const Main* main = Main::Instance.get();
    if (GameResMng* spawning = main ? main->gameResMng.get() : nullptr) {
        spawning->EatCoinAction.Add(EatCoinListener);
        // Remembered so that OnClose removes the listener from this very manager, even if Main
        // holds another by then.
        _subscribed = spawning;
    }
}

void UIEatCoinHandler::OnShow(const Data& /*data*/) {
    if (engine::Text* text = originCoin.get()) {
        text->SetText(std::to_string(PlayerArchive::gold()));
    }
}

void UIEatCoinHandler::EatCoinAction(int /*addCount*/) {
    engine::Text* text = addCoin.get();
    const Main* main = Main::Instance.get();
    const GameResMng* spawning = main ? main->gameResMng.get() : nullptr;
    if (!text || !spawning) {
        return;
    }
    // The manager's count is already the total, so nothing is added up here: a count of 7 becomes
    // "+7".
    text->SetText(std::to_string(spawning->eatCoinCount).insert(0, 1, '+'));
    if (engine::Animator* animator = _animator.get()) {
        animator->Play(kEatCoinState, 0, 0);
    }
}

void UIEatCoinHandler::OnClose() {
    if (GameResMng* spawning = _subscribed.get()) {
        spawning->EatCoinAction.Remove(EatCoinListener);
    }
    _subscribed.reset();
}

} // namespace Zor
