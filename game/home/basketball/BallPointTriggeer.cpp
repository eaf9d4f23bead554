/*
 * Turns a ball's pass through the hoop into a payment. OnTriggerEnter asks the ball whether its
 * throw still pays, places the reward anchor and fixes the amount, then a coroutine pays after a
 * short wait, adds the point and refreshes the board. One flag covers the whole payment and turns
 * other balls away meanwhile.
 */
#include "game/home/basketball/BallPointTriggeer.h"

#include "game/home/basketball/BallTriggeer.h"
#include "game/home/basketball/BasketballCourt.h"

#include "data/archives/PlayerArchive.h"
#include "framework/util/Util.h"
#include "game/Main.h"
#include "game/home/HomeMgr.h"
#include "services/analytics/GSEventController.h"

#include "engine/physics/Collider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/task/Wait.h"
#include "engine/ui/core/RectTransform.h"

namespace Zor {

void BallPointTriggeer::OnTriggerEnter(engine::Collider* other) {
    BallTriggeer* ball = other ? other->gameObject()->GetComponent<BallTriggeer>() : nullptr;
    // Turned away before TakeThrowScore, so a ball that enters during another payment does not use
    // up its throw.
    if (!ball || !ball->rg() || _isReadyEnter) {
        return;
    }
    _ballTrigger = ball;
    // A ball pays once per throw and only coming down through the rim: a bounce back in, a second
    // pass or an entry from below pays nothing.
    if (!ball->TakeThrowScore()) {
        return;
    }
    PlaceAnchor(*ball);
    // The gold is fixed now, as a new throw would change goalScore during the wait. The cast drops
    // the fraction: a factor of 1.25 gives 37, the cap of 3 gives 90.
    StartCoroutine(PayRoutine(static_cast<int>(ball->goalScore * kGoldPerScore)));
}

void BallPointTriggeer::PlaceAnchor(const BallTriggeer& ball) const {
    engine::RectTransform* anchor = ball.diamondEffect.get();
    engine::RectTransform* parent = ball.sliderParent.get();
    if (!anchor || !parent) {
        return;
    }
    const glm::vec3 under = transform()->position() - glm::vec3(0, kAnchorDrop, 0);
    const glm::vec2 local = Framework::Util::WorldToUIPos(under, BallTriggeer::ViewCamera(), parent, nullptr);
    anchor->SetAnchoredPosition(Framework::Util::LocalToAnchoredPos(*anchor, *parent, local));
}

engine::Task BallPointTriggeer::PayRoutine(int gold) {
    _isReadyEnter = true;
    co_await engine::WaitForSeconds(kPayDelay);
    // Fetched again after the wait, since the ball may be gone by then; the gold is still paid,
    // without an anchor.
    const BallTriggeer* ball = _ballTrigger.get();
    if (HomeMgr* mgr = HomeMgr::instance.get()) {
        mgr->PlayGoldEffect(gold, ball ? ball->diamondEffect.get() : nullptr);
        mgr->ShowGold(gold);
    } else if (gold > 0) {
        // Without the home manager there is no flight to show, but the basket still pays.
        PlayerArchive::AddGold(gold);
    }
    PlayerArchive::AddScore();
    if (BasketballCourt* court = BasketballCourt::instance.get()) {
        court->RefreshScore();
    }
    if (const Main* main = Main::Instance.get(); main && main->gSEventController) {
        main->gSEventController->SendBasketball(PlayerArchive::ballScore());
    }
    _isReadyEnter = false;
}

} // namespace Zor

ENGINE_REGISTER_COMPONENT(Zor::BallPointTriggeer)
