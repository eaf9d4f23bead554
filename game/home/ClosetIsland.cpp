/*
 * Keeps the closet island hidden until the archive holds the closet, and plays its reveal on
 * request.
 */
#include "game/home/ClosetIsland.h"

#include "data/archives/BattleCardArchive.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace Zor {

namespace {

constexpr float kStay = 3.0f;

} // namespace

void ClosetIsland::Awake() {
    // Set before the island may be hidden, so Show can still be reached through it.
    instance = this;
    FindAnimator();
    if (!BattleCardArchive::closet()) {
        gameObject()->SetActive(false);
    }
}

void ClosetIsland::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void ClosetIsland::Show() {
    Reveal("Animation_yiguichuxiandonghua", kStay);
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::ClosetIsland)
